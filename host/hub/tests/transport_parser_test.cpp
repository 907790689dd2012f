// Reading requests from bytes: the request line, query, headers,
// Content-Length and the limits of the header block and body.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pantrova/hub/request_parser.h"
#include "pantrova/hub/transport_limits.h"

namespace pantrova::hub {
namespace {

TEST(TransportParser, QueryPiecesAreTakenRaw) {
  // A piece is split at its first "=", so "a=b=c" gives the value "b=c". An empty name or value is
  // kept as long as the "=" is there, while empty pieces vanish.
  struct Case {
    const char* query;
    Fields expected;
  } cases[] = {
      {"after=5&wait=10", {{"after", "5"}, {"wait", "10"}}},
      {"flag&after=5", {{"after", "5"}}},  // no "=": dropped
      {"after=1&after=2", {{"after", "2"}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"x=%41+b", {{"x", "%41+b"}}},  // no percent-decoding
      {"=v&k=", {{"", "v"}, {"k", ""}}},
      {"&&", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(parseQuery(c.query), c.expected);
  }
}

TEST(TransportParser, RequestLineGivesMethodTargetPathAndQuery) {
  // The line is split at single spaces, so a doubled space yields an empty target. The target
  // stays as sent, and the first "?" divides it: "/a?b?c=d" has the path "/a" and a query field
  // named "b?c". Missing parts come back as empty strings, not as an error, so whoever uses the
  // result must expect an empty method or path.
  struct Case {
    const char* line;
    const char* method;
    const char* target;
    const char* path;
    Fields query;
  } cases[] = {
      {"GET /hub/changes?wait=1&after=3 HTTP/1.1", "GET", "/hub/changes?wait=1&after=3", "/hub/changes",
       {{"after", "3"}, {"wait", "1"}}},
      {"get /hub/state HTTP/1.1", "get", "/hub/state", "/hub/state", {}},
      {"PUT /a?b?c=d HTTP/1.1", "PUT", "/a?b?c=d", "/a", {{"b?c", "d"}}},
      {"GET /no-version", "GET", "/no-version", "/no-version", {}},
      {"OPTIONS", "OPTIONS", "", "", {}},
      {"GET  /double-space", "GET", "", "", {}},
      {"", "", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Request request = parseHead(c.line);
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.query, c.query);
  }
}

TEST(TransportParser, HeaderNamesAreTrimmedAndLowerCasedAndTheLastOneWins) {
  // Each line is split at its first colon only, which keeps the port and path in the Referer
  // value. Blanks and tabs around names and values go.
  const Request request = parseHead(
      "POST /hub/reset HTTP/1.1\r\n"
      "X-Hub-TS:  12 \r\n"
      "x-hub-ts: 13\r\n"
      " Content-Length \t: 4\r\n"
      "a line without a colon\r\n"
      "Referer: http://hub:7070/x\r\n"
      "Empty:\r\n"
      "\xC3\x89TAT: kept");
  const Fields expected = {{"x-hub-ts", "13"},
                           {"content-length", "4"},
                           {"referer", "http://hub:7070/x"},
                           {"empty", ""},
                           {"\xC3\x89tat", "kept"}};  // only ASCII letters are lowered
  // Comparing all the headers also proves that the line without a colon left no entry behind.
  EXPECT_EQ(request.headers, expected);
}

TEST(TransportParser, InvalidUtf8IsReplacedBeforeParsing) {
  // The literals are broken after \xFF because a hex escape takes in every hex digit that follows,
  // and "b" is one.
  const Request request = parseHead("GET /a\xFF" "b?after=\xC3 HTTP/1.1\r\nX: \xED\xA0\x80");
  EXPECT_EQ(request.path, "/a\xEF\xBF\xBD" "b");
  // The lone lead byte becomes one U+FFFD and does not swallow the space after it; otherwise the
  // version would run into the query.
  EXPECT_EQ(request.query.at("after"), "\xEF\xBF\xBD");
  // These three bytes would encode a surrogate, which UTF-8 forbids, and each byte is replaced on
  // its own, giving three U+FFFD.
  EXPECT_EQ(request.headers.at("x"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TransportParser, ContentLengthMustBeAnUnsignedDecimalWithinTheLimit) {
  struct Case {
    const char* value;  // nullptr: no header
    // Holds the accepted length; without a value the header must be refused with the status in
    // `refusal`. Digits too many for any integer type are still a number, so they give 413, while
    // text that is no unsigned decimal gives 400. One leading plus is allowed, and a missing
    // header means a length of 0.
    std::optional<std::size_t> length;
    std::uint16_t refusal;
  } cases[] = {
      {nullptr, 0, 0},
      {"0", 0, 0},
      {"42", 42, 0},
      {"+42", 42, 0},
      {"0007", 7, 0},
      {"262144", 262144, 0},
      {"262145", std::nullopt, 413},
      {"99999999999999999999999999", std::nullopt, 413},
      {"", std::nullopt, 400},
      {"+", std::nullopt, 400},
      {"++1", std::nullopt, 400},
      {"-1", std::nullopt, 400},
      {"1 2", std::nullopt, 400},
      {"12a", std::nullopt, 400},
      {"0x10", std::nullopt, 400},
      {"1.0", std::nullopt, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(none)");
    Fields headers;
    // The name is in lower case because contentLength gets the headers as parseHead leaves them.
    if (c.value) headers["content-length"] = c.value;
    const auto result = contentLength(headers);
    if (c.length) {
      ASSERT_TRUE(std::holds_alternative<std::size_t>(result));
      EXPECT_EQ(std::get<std::size_t>(result), *c.length);
    } else {
      ASSERT_TRUE(std::holds_alternative<HubError>(result));
      EXPECT_EQ(std::get<HubError>(result).status, c.refusal);
      EXPECT_EQ(std::get<HubError>(result).message, c.refusal == 413 ? "Too large" : "The request could not be read");
    }
  }
}

// Feeds the reader the way the server does: what it asks for, `chunk` bytes at a time at most.
RequestReader::Step feed(RequestReader& reader, const std::string& bytes, std::size_t chunk) {
  std::size_t sent = 0;
  for (;;) {
    RequestReader::Step step = reader.step();
    const auto* need = std::get_if<RequestReader::NeedMore>(&step);
    // Returns on a finished request or an error, and also when the bytes run out, so the caller
    // then sees the last NeedMore. `need` points into `step` and is valid only within this round.
    if (need == nullptr || sent == bytes.size()) return step;
    // Never more than the reader asked for, as with a real receive. `chunk` must be above 0, or
    // the loop would never advance.
    const std::size_t take = std::min({need->most, chunk, bytes.size() - sent});
    reader.buffer().append(bytes, sent, take);
    sent += take;
  }
}

// `total` counts the whole block with its blank line. `extra` holds complete header lines, each
// with its own CR LF.
std::string headerOfSize(std::size_t total, const std::string& extra = "") {
  std::string head = "PUT /hub/orders/order-001 HTTP/1.1\r\n" + extra + "X-Pad: ";
  // The 4 leaves room for the closing CR LF CR LF. With no `extra` the text so far is 43 bytes, so
  // a total of 20000 takes 19953 letters. A total below the text plus 4 would wrap round, as the
  // sizes are unsigned.
  head += std::string(total - head.size() - 4, 'p');
  return head + "\r\n\r\n";
}

TEST(TransportReader, BodyIsCutToContentLengthWhateverTheChunks) {
  const std::string request = "PUT /hub/orders/order-001 HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello, and more";
  // With one byte at a time the blank line arrives in four separate steps, so the reader has to
  // recognise it across receives.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, request.size()}) {
    SCOPED_TRACE(chunk);
    RequestReader reader;
    const auto step = feed(reader, request, chunk);
    ASSERT_TRUE(std::holds_alternative<Request>(step));
    EXPECT_EQ(std::get<Request>(step).body, "hello");
    EXPECT_EQ(std::get<Request>(step).method, "PUT");
  }
}

TEST(TransportReader, HeaderBlockMustEndWithinTheLimit) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
  } cases[] = {
      {"blank line ends at the limit", headerOfSize(limits::kMaxHeaderBlockBytes), true},
      {"blank line one byte past it", headerOfSize(limits::kMaxHeaderBlockBytes + 1), false},
      {"20 000 bytes", headerOfSize(20000), false},
      {"no blank line at all", std::string(limits::kMaxHeaderBlockBytes + 10, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestReader reader;
    const auto step = feed(reader, c.bytes, limits::kReceiveChunkBytes);
    if (c.read) {
      EXPECT_TRUE(std::holds_alternative<Request>(step));
    } else {
      ASSERT_TRUE(std::holds_alternative<HubError>(step));
      EXPECT_EQ(std::get<HubError>(step).status, 400);
    }
    // The block is refused as soon as it is known to be too long, so the buffer exceeds the limit
    // by at most one receive, however much the sender has left.
    EXPECT_LE(reader.buffer().size(), limits::kMaxHeaderBlockBytes + limits::kReceiveChunkBytes);
  }
}

TEST(TransportReader, OversizedBodyIsRefusedBeforeAnyOfItArrives) {
  RequestReader reader;
  // The head is complete and no body byte follows, so the refusal can rest on Content-Length
  // alone.
  reader.buffer() = "PUT /hub/orders/order-001 HTTP/1.1\r\nContent-Length: 262145\r\n\r\n";
  const auto step = reader.step();
  ASSERT_TRUE(std::holds_alternative<HubError>(step));
  EXPECT_EQ(std::get<HubError>(step).status, 413);
}

TEST(TransportReader, AsksForNoMoreThanTheRestOfTheBody) {
  RequestReader reader;
  reader.buffer() = "PUT /hub/orders/order-001 HTTP/1.1\r\nContent-Length: 10000\r\n\r\n0123";
  auto step = reader.step();
  ASSERT_TRUE(std::holds_alternative<RequestReader::NeedMore>(step));
  EXPECT_EQ(std::get<RequestReader::NeedMore>(step).phase, RequestReader::Phase::Body);
  // 9996 bytes of the body are still to come, more than one receive may take, so the chunk size
  // caps the request.
  EXPECT_EQ(std::get<RequestReader::NeedMore>(step).most, limits::kReceiveChunkBytes);
  reader.buffer() += std::string(9000, 'b');
  step = reader.step();
  ASSERT_TRUE(std::holds_alternative<RequestReader::NeedMore>(step));
  // 4 and 9000 bytes have arrived, and 10000 - 9004 leaves 996. Asking for more could read past
  // the end of this request.
  EXPECT_EQ(std::get<RequestReader::NeedMore>(step).most, 996u);
}

TEST(TransportReader, WaitsForTheHeaderBlockInTheHeaderPhase) {
  RequestReader reader;
  // One byte short of the blank line: the final LF is missing, so the reader may not treat the
  // headers as complete.
  reader.buffer() = "GET /hub/health HTTP/1.1\r\nHost: hub\r\n\r";
  const auto step = reader.step();
  ASSERT_TRUE(std::holds_alternative<RequestReader::NeedMore>(step));
  EXPECT_EQ(std::get<RequestReader::NeedMore>(step).phase, RequestReader::Phase::Header);
  reader.buffer() += "\n";
  // Without a Content-Length the body is empty, so the request is ready as soon as the header
  // block ends.
  EXPECT_TRUE(std::holds_alternative<Request>(reader.step()));
}

}  // namespace
}  // namespace pantrova::hub
