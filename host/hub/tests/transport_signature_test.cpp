// The pieces of the signature test: hashing, the timestamp, the signed path
// and the signature's hexadecimal form. Whole requests go over sockets in
// transport_http_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "pantrova/hub/signature.h"
#include "pantrova/text/hex.h"

namespace pantrova::hub {
namespace {

// Checks the parts that request signing is built from, then verifySignature, which joins them. A
// timestamp is parsed and held against the hub's clock, the path is reduced to what gets signed,
// and the header's hex is decoded to a digest for comparison with the HMAC of the signed message.
// The last test depends on the behaviour the earlier ones pin, so when several fail, start with
// the first.
std::string hex(const Digest& digest) { return text::toHex(digest); }

TEST(TransportSignature, HashesMatchPublishedValues) {
  // RFC 4231, test case 2.
  EXPECT_EQ(hex(hmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // Hashing no bytes is valid and has a fixed digest; it must not come back as an empty string.
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Unreadable text gives 0 instead of an error, and so does a number one past the 64-bit range,
// which is not clamped to the maximum. The clock window test shows 0 refused at the hub time used
// there.
TEST(TransportSignature, TimestampIsASigned64BitDecimalOrZero) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    // nullopt stands for a missing timestamp and gives the same 0 as an empty one.
    std::optional<std::string> text;
    std::int64_t value;
  } cases[] = {
      {std::nullopt, 0},
      {"1735140900000", 1735140900000},
      {"+1735140900000", 1735140900000},
      {"-5", -5},
      {"007", 7},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"9223372036854775808", 0},
      {"", 0},
      {"+", 0},
      {"+-5", 0},
      {"++5", 0},
      {"12a", 0},
      {"1.5", 0},
      {"0x10", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    EXPECT_EQ(parseTimestamp(c.text), c.value);
  }
}

// The window is 300000 either way, edges included: now + 300000 passes and now + 300001 does not.
// The extreme rows matter because now - kMin does not fit in 64 bits, and signed overflow is
// undefined behaviour in C++, so a plain subtraction cannot be relied on.
TEST(TransportSignature, ClockWindowIncludesItsEdges) {
  constexpr std::int64_t now = 1735140900000;
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t timestamp;
    std::int64_t hubNow;
    bool accepted;
  } cases[] = {
      {now, now, true},
      {now + 300000, now, true},
      {now - 300000, now, true},
      {now + 300001, now, false},
      {now - 300001, now, false},
      {0, now, false},
      {kMin, now, false},  // far beyond 64 bits of difference
      {kMax, -now, false},
      {kMax, kMax, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.timestamp) + " at " + std::to_string(c.hubNow));
    EXPECT_EQ(withinClockWindow(c.timestamp, c.hubNow), c.accepted);
  }
}

// `wait` is dropped wherever it stands, and of two `after` parameters the last one counts. Its
// value stays as sent: "%32" is not decoded to "2", so both sides hash the same characters.
TEST(TransportSignature, OnlyAfterIsSignedAndRaw) {
  struct Case {
    const char* target;
    const char* signedPath;
  } cases[] = {
      {"/hub/state", "/hub/state"},
      {"/hub/changes?after=5&wait=10", "/hub/changes?after=5"},
      {"/hub/changes?wait=10&after=5", "/hub/changes?after=5"},
      {"/hub/changes?wait=10", "/hub/changes"},
      {"/hub/changes?after", "/hub/changes"},  // a piece without "=" is no parameter
      {"/hub/changes?after=", "/hub/changes?after="},
      {"/hub/changes?after=1&after=%32", "/hub/changes?after=%32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // The target passes through parseHead inside a full request line, so the way the query is
    // split is covered as well.
    EXPECT_EQ(signedPath(parseHead(std::string("GET ") + c.target + " HTTP/1.1")), c.signedPath);
  }
}

TEST(TransportSignature, SignatureIsExactly32BytesOfHexInEitherCase) {
  // 64 digits for 32 bytes; the rows below cut one digit (63, odd), cut two (31 bytes) or add two
  // (33 bytes).
  const std::string lower = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
  struct Case {
    const char* name;
    std::string text;
    bool read;
  } cases[] = {
      {"lower case", lower, true},
      {"upper case", "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843", true},
      {"odd length", lower.substr(1), false},
      {"31 bytes", lower.substr(2), false},
      {"33 bytes", lower + "00", false},
      {"a non-hex digit", "g" + lower.substr(1), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodeSignature(c.text);
    EXPECT_EQ(decoded.has_value(), c.read);
    if (decoded) {
      // Encoding the bytes again gives lower case, so the upper-case row must decode to the very
      // same digest.
      EXPECT_EQ(hex(*decoded), lower);
    }
  }
}

// An empty result means the request is accepted. The signature "00" is wrong from the start, so
// the first two refusals show that a missing key and then the clock are reported before the
// signature is judged.
TEST(TransportSignature, RefusalsComeInTheirOrder) {
  Request request = parseHead("GET /hub/state HTTP/1.1\r\nx-hub-ts: 1000\r\nx-hub-sig: 00");
  ASSERT_TRUE(verifySignature(request, "", 1000));
  EXPECT_EQ(verifySignature(request, "", 1000)->status, 503);
  EXPECT_EQ(verifySignature(request, "key", 1000 + 300001)->message, "The device clock is off, or the request is old");
  EXPECT_EQ(verifySignature(request, "key", 1000)->message, "Not a device of this outlet");

  // Computed while the header still holds "00" and accepted after the header changes, so the
  // signature header is not part of the signed message.
  const Digest good = hmacSha256("key", signedMessage(1000, request));
  Digest lastBitOff = good;
  // Flips a single bit in the last byte, which a comparison that stopped early would miss.
  lastBitOff.back() ^= 1;
  request.headers["x-hub-sig"] = hex(good);
  EXPECT_FALSE(verifySignature(request, "key", 1000));
  request.headers["x-hub-sig"] = hex(lastBitOff);
  EXPECT_TRUE(verifySignature(request, "key", 1000));
}

}  // namespace
}  // namespace pantrova::hub
