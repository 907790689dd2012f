/*
 * Turns the bytes collected in buffer_ into one request, in two phases. While head_ is empty, a
 * step searches for the blank line that ends the header block; once it is found, the head is
 * parsed, its declared length is checked and the body phase follows at once. A step ends in a
 * finished request, an error, or a NeedMore with the phase and the byte count to receive next.
 */
#include <algorithm>

#include "pantrova/hub/request_parser.h"
#include "pantrova/hub/transport_errors.h"
#include "pantrova/hub/transport_limits.h"

namespace pantrova::hub {
namespace {

constexpr std::string_view kBlankLine = "\r\n\r\n";

}  // namespace

RequestReader::Step RequestReader::step() { return head_ ? bodyStep() : headerStep(); }

RequestReader::Step RequestReader::headerStep() {
  // Only a blank line inside the first bytes of the limit completes the block;
  // a slow sender is searched from where the last search stopped.
  const std::string_view window = std::string_view(buffer_).substr(0, limits::kMaxHeaderBlockBytes);
  // Steps back three bytes because the blank line may be split between two receives: after 100
  // searched bytes the next search starts at 97.
  const std::size_t from = scanned_ < kBlankLine.size() ? 0 : scanned_ - (kBlankLine.size() - 1);
  const std::size_t blank = window.find(kBlankLine, from);
  if (blank == std::string_view::npos) {
    scanned_ = window.size();
    if (buffer_.size() >= limits::kMaxHeaderBlockBytes) return errors::unreadable();
    return NeedMore{Phase::Header, limits::kReceiveChunkBytes};
  }
  Request head = parseHead(window.substr(0, blank));
  const auto length = contentLength(head.headers);
  if (const auto* refused = std::get_if<HubError>(&length)) return *refused;
  head_ = std::move(head);
  bodyStart_ = blank + kBlankLine.size();
  bodyLength_ = std::get<std::size_t>(length);
  // The body may have arrived together with the header, and a body of length zero is complete
  // already.
  return bodyStep();
}

RequestReader::Step RequestReader::bodyStep() {
  const std::size_t arrived = buffer_.size() - bodyStart_;
  if (arrived < bodyLength_) {
    return NeedMore{Phase::Body, std::min(limits::kReceiveChunkBytes, bodyLength_ - arrived)};
  }
  Request request = std::move(*head_);
  request.body = buffer_.substr(bodyStart_, bodyLength_);
  return request;
}

}  // namespace pantrova::hub
