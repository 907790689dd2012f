/*
 * Checks that a request was signed with the hub's LAN key and at a time close to the hub's clock.
 * verifySignature tests the key, then the timestamp, then the signature, and the first failure
 * picks the error. Its helpers rebuild the text the device must have signed, so a change to that
 * text's parts, order or separators makes existing devices fail. Nothing is kept between calls.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <charconv>

#include "pantrova/hub/signature.h"
#include "pantrova/hub/transport_errors.h"
#include "pantrova/hub/transport_limits.h"
#include "pantrova/text/hex.h"

namespace pantrova::hub {
namespace {

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

// Missing, malformed or overflowing text gives 0, which withinClockWindow then judges like any
// other time. "+5" gives 5, while "5x" gives 0 because the whole text must be consumed.
std::int64_t parseTimestamp(std::optional<std::string_view> text) {
  if (!text) return 0;
  std::string_view digits = *text;
  // from_chars takes a "-" but not a "+"; "+-5" must stay unreadable.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return 0;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

bool withinClockWindow(std::int64_t timestampMs, std::int64_t hubNowMs) {
  // The timestamp may be any 64-bit value, so the subtraction is done in 128 bits, where it cannot
  // overflow. Both ends of the window count as inside.
  const __int128 difference = static_cast<__int128>(hubNowMs) - timestampMs;
  return difference <= limits::kMaxClockDifferenceMs && difference >= -limits::kMaxClockDifferenceMs;
}

std::string signedPath(const Request& request) {
  const auto after = request.queryValue("after");
  if (!after) return request.path;
  return request.path + "?after=" + std::string(*after);
}

std::string signedMessage(std::int64_t timestampMs, const Request& request) {
  // The timestamp is written back from the parsed number, so a header of "+5" is signed as "5". No
  // newline follows the body hash.
  return std::to_string(timestampMs) + '\n' + request.method + '\n' + signedPath(request) + '\n' +
         sha256Hex(request.body);
}

std::string sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytesOf(bytes), bytes.size(), digest);
  return text::toHex(digest);
}

Digest hmacSha256(std::string_view key, std::string_view message) {
  Digest digest{};
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(message), message.size(), digest.data(),
       &length);
  return digest;
}

std::optional<Digest> decodeSignature(std::string_view hex) {
  Digest bytes{};
  const std::optional<std::string> decoded = text::fromHex(hex);
  // The length is checked before the copy, which would otherwise run past the fixed-size digest.
  if (!decoded || decoded->size() != bytes.size()) return std::nullopt;
  std::copy(decoded->begin(), decoded->end(), bytes.begin());
  return bytes;
}

std::optional<HubError> verifySignature(const Request& request, std::string_view lanKey, std::int64_t hubNowMs) {
  // HMAC also accepts an empty key, and anyone could compute that result, so a hub without a key
  // refuses here.
  if (lanKey.empty()) return errors::notSetUp();
  const std::int64_t timestamp = parseTimestamp(request.header("x-hub-ts"));
  if (!withinClockWindow(timestamp, hubNowMs)) return errors::clockOff();
  const Digest expected = hmacSha256(lanKey, signedMessage(timestamp, request));
  const auto given = decodeSignature(request.header("x-hub-sig").value_or(""));
  // CRYPTO_memcmp looks at every byte whatever the earlier ones were.
  if (!given || CRYPTO_memcmp(given->data(), expected.data(), expected.size()) != 0) return errors::notADevice();
  return std::nullopt;
}

}  // namespace pantrova::hub
