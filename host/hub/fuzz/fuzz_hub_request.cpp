// Random bytes through the hub's request reading as the server does it
// (header block, Content-Length, target, query, headers), then the routes,
// the JSON body and the signature, checking what must hold for any input.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "pantrova/hub/request_parser.h"
#include "pantrova/hub/signature.h"
#include "pantrova/hub/transport_limits.h"
#include "routes.h"

using namespace pantrova::hub;

namespace {

// The buffer may hold a full header block, a full body and one receive on top; readInChunks checks
// this sum before each append and once more at the end.
constexpr std::size_t kMostBuffered = limits::kMaxHeaderBlockBytes + limits::kReceiveChunkBytes + limits::kMaxBodyBytes;

// Aborting makes libFuzzer report a crash and keep the input that caused it; the sentence on
// stderr tells which rule broke.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// A judge independent of the parser (which validates with the text library):
// the JSON library refuses to write text that is not UTF-8.
bool jsonLibraryTakesAsUtf8(const std::string& text) {
  // dump() in its default strict mode throws on invalid UTF-8; the text it makes is dropped, as
  // only the throw matters.
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

bool isTrimmed(const std::string& text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  // Empty text counts as trimmed and must be tested first, since front() and back() are undefined
  // on it.
  return text.empty() || (!space(text.front()) && !space(text.back()));
}

// Feeds the bytes the way the server receives them: what the reader asks
// for, at most `chunk` at a time, until it decides or the bytes run out.
RequestReader::Step readInChunks(const std::string& bytes, std::size_t chunk) {
  RequestReader reader;
  std::size_t sent = 0;
  for (;;) {
    RequestReader::Step step = reader.step();
    check(reader.buffer().size() <= kMostBuffered, "the buffer grew past its bound");
    const auto* need = std::get_if<RequestReader::NeedMore>(&step);
    // Running out of bytes hands back NeedMore as the answer, so a truncated request ends the loop
    // too.
    if (need == nullptr || sent == bytes.size()) return step;
    check(need->most > 0 && need->most <= limits::kReceiveChunkBytes, "a receive of no bytes or too many");
    // All three terms are at least 1 here, so each turn moves forward. With 25 bytes, a chunk of
    // 10 and a reader asking for more than that, the turns take 10, 10 and 5.
    const std::size_t take = std::min({need->most, chunk, bytes.size() - sent});
    reader.buffer().append(bytes, sent, take);
    sent += take;
  }
}

RequestReader::Step readAtOnce(const std::string& bytes) {
  RequestReader reader;
  // Everything lands in the buffer regardless of what the reader would ask for, so the size bound
  // is not checked on this path.
  reader.buffer() = bytes;
  return reader.step();
}

bool sameStep(const RequestReader::Step& a, const RequestReader::Step& b) {
  // Equal indexes make the std::get calls on `b` below valid; without this test they would throw
  // on a different alternative.
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<Request>(&a)) {
    const auto& y = std::get<Request>(b);
    return x->method == y.method && x->target == y.target && x->path == y.path && x->query == y.query &&
           x->headers == y.headers && x->body == y.body;
  }
  if (const auto* x = std::get_if<HubError>(&a)) {
    return x->status == std::get<HubError>(b).status && x->message == std::get<HubError>(b).message;
  }
  // Two NeedMore steps count as equal even if their `most` differs.
  return true;
}

void checkRequest(const Request& request) {
  // Without a '?' find gives npos and substr keeps the whole target; "/hub/state?a=1" must give
  // the path "/hub/state".
  check(request.target.substr(0, request.target.find('?')) == request.path, "path is not the target's start");
  check(jsonLibraryTakesAsUtf8(request.method) && jsonLibraryTakesAsUtf8(request.target), "request line is not UTF-8");
  for (const auto& [name, value] : request.headers) {
    check(jsonLibraryTakesAsUtf8(name) && jsonLibraryTakesAsUtf8(value), "a header is not UTF-8");
    check(isTrimmed(name) && isTrimmed(value), "a header is not trimmed");
    check(std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }), "upper-case name");
  }
  // The length is worked out again from the parsed headers, so an accepted request whose body is
  // shorter or longer than they declare is caught.
  const auto length = contentLength(request.headers);
  check(std::holds_alternative<std::size_t>(length) && std::get<std::size_t>(length) == request.body.size(),
        "the body is not Content-Length bytes");

  const auto route = pantrova::hub::internal::matchRoute(request.method, request.path);
  if (!route.id.empty()) {
    check(route.id.size() >= 8 && route.id.size() <= 130, "an id outside its lengths");
    check(request.path.find(route.id) != std::string::npos, "an id not taken from the path");
  }
  const auto body = pantrova::hub::internal::parseBody(request.body);
  // Whatever parseBody accepts must also be writable: an exception from dump() is not caught and
  // ends the run as a crash.
  if (const auto* value = std::get_if<nlohmann::json>(&body)) (void)value->dump();

  // The request's own timestamp serves both the signed message and the verification, so no clock
  // is read here and an input can be replayed.
  const std::int64_t timestamp = parseTimestamp(request.header("x-hub-ts"));
  const Digest expected = hmacSha256("fuzzed-lan-key-0", signedMessage(timestamp, request));
  // Checked both ways: refusing a matching signature fails just as accepting a wrong one does.
  check(!verifySignature(request, "fuzzed-lan-key-0", timestamp) ==
            (decodeSignature(request.header("x-hub-sig").value_or("")) == expected),
        "the signature test disagrees with the expected signature");
}

// A request put together from the pieces the reader looks for, so that runs
// reach the body and the routes without first guessing a blank line.
std::string assembledRequest(FuzzedDataProvider& in) {
  // The ranges drawn below include both ends and must follow the lengths of these arrays: 0 to 5
  // for six methods, 0 to 7 for eight paths.
  static const char* kMethods[] = {"GET", "PUT", "POST", "OPTIONS", "get", ""};
  static const char* kPaths[] = {"/hub/health", "/hub/state", "/hub/changes", "/hub/orders/", "/hub/tickets/",
                                 "/hub/reset", "//hub/", "/"};
  static const char* kNames[] = {"Content-Length", "content-length", "X-Hub-Ts", "x-hub-sig", "Host", " Spaced "};
  std::string request = kMethods[in.ConsumeIntegralInRange(0, 5)];
  request += ' ';
  request += kPaths[in.ConsumeIntegralInRange(0, 7)];
  // Up to 140 bytes can push an id past the 130 that checkRequest allows, and they may hold a '?',
  // spaces or line ends.
  request += in.ConsumeRandomLengthString(140);
  request += " HTTP/1.1\r\n";
  const int headers = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < headers; ++i) {
    request += kNames[in.ConsumeIntegralInRange(0, 5)];
    request += in.ConsumeBool() ? ": " : ":";
    request += in.ConsumeRandomLengthString(70);
    request += "\r\n";
  }
  return request + "\r\n" + in.ConsumeRemainingBytesAsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The draws depend on their order, so moving one changes what saved inputs mean. The top value
  // exceeds any permitted receive by one, leaving the reader's own request as the limit.
  const std::size_t chunk = in.ConsumeIntegralInRange<std::size_t>(1, limits::kReceiveChunkBytes + 1);
  const std::string bytes = in.ConsumeBool() ? assembledRequest(in) : in.ConsumeRemainingBytesAsString();

  const RequestReader::Step inChunks = readInChunks(bytes, chunk);
  const RequestReader::Step atOnce = readAtOnce(bytes);
  check(sameStep(inChunks, atOnce), "the answer depends on how the bytes were split");
  // The steps were just found equal, so checking one request covers both ways of reading.
  if (const auto* request = std::get_if<Request>(&inChunks)) checkRequest(*request);
  return 0;
}
