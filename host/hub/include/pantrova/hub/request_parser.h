#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pantrova/hub/hub_reply.h"

// Bytes → request, with no socket in sight, so that a fuzzer can drive it.
namespace pantrova::hub {

using Fields = std::map<std::string, std::string>;

struct Request {
  std::string method;  // case-sensitive, as received
  std::string target;
  std::string path;    // target before the first "?"
  Fields query;        // raw names and values, no percent-decoding
  Fields headers;      // names trimmed and ASCII-lower-cased, values trimmed
  std::string body;    // exactly Content-Length bytes

  [[nodiscard]] std::optional<std::string_view> queryValue(const std::string& name) const;
  [[nodiscard]] std::optional<std::string_view> header(const std::string& lowerName) const;
};

// The query part of a target: pieces split at "&", each at its first "=";
// pieces without "=" are dropped and a later name replaces an earlier one.
[[nodiscard]] Fields parseQuery(std::string_view query);

// The request line and headers of a header block (blank line excluded), read
// as UTF-8 with invalid sequences replaced; the body stays empty.
[[nodiscard]] Request parseHead(std::string_view headerBlock);

// Content-Length as a byte count (none: 0), or the answer that refuses it.
[[nodiscard]] std::variant<std::size_t, HubError> contentLength(const Fields& headers);

// Gathers one request from the bytes received so far. The caller appends what
// arrives to buffer() whenever step() asks for more, and keeps the deadline of
// the phase it names.
class RequestReader {
 public:
  enum class Phase { Header, Body };
  struct NeedMore {
    Phase phase;
    std::size_t most;  // bytes worth receiving in the next call
  };
  using Step = std::variant<NeedMore, Request, HubError>;

  [[nodiscard]] std::string& buffer() { return buffer_; }
  // Once it has answered a Request or a HubError the reader is spent.
  [[nodiscard]] Step step();

 private:
  [[nodiscard]] Step headerStep();
  [[nodiscard]] Step bodyStep();

  std::string buffer_;
  std::size_t scanned_ = 0;  // bytes already searched for the blank line
  std::optional<Request> head_;
  std::size_t bodyStart_ = 0;
  std::size_t bodyLength_ = 0;
};

}  // namespace pantrova::hub
