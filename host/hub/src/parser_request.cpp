/*
 * Turns the received bytes of a header block into a Request and reads the body size from its
 * headers. parseHead repairs the UTF-8, then cuts the block at line ends: the first piece goes to
 * readRequestLine, which also fills the query through parseQuery, and the later ones go to
 * readHeaderLine. Malformed lines are skipped or leave fields empty rather than raising an error;
 * only contentLength answers with a refusal.
 */
#include <algorithm>

#include "pantrova/hub/request_parser.h"
#include "pantrova/hub/transport_errors.h"
#include "pantrova/hub/transport_limits.h"
#include "pantrova/text/utf8.h"

namespace pantrova::hub {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Calls take(piece) for each piece of `text` between separators.
template <typename Take>
void forEachPiece(std::string_view text, std::string_view separator, Take take) {
  // Empty pieces are passed on too: "a&&b" gives "a", "" and "b", and an empty text gives one
  // empty piece. The callers drop them because they contain no "=" or ":".
  for (;;) {
    const std::size_t end = text.find(separator);
    take(text.substr(0, end));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + separator.size());
  }
}

void readRequestLine(std::string_view line, Request& request) {
  const std::size_t space = line.find(' ');
  request.method = std::string(line.substr(0, space));
  // Without a space the whole line is the method, and target, path and query stay empty.
  if (space == std::string_view::npos) return;
  const std::string_view rest = line.substr(space + 1);
  // When no second space follows, find answers npos and the rest of the line is the target. What
  // comes after that space, normally the HTTP version, is not looked at.
  request.target = std::string(rest.substr(0, rest.find(' ')));
  const std::size_t question = request.target.find('?');
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) {
    request.query = parseQuery(std::string_view(request.target).substr(question + 1));
  }
}

void readHeaderLine(std::string_view line, Fields& headers) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  // Only the first colon splits, so "Host: a:70" keeps "a:70" as its value. A repeated header
  // replaces the earlier one.
  headers.insert_or_assign(lowerAscii(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1))));
}

std::optional<std::string_view> lookup(const Fields& fields, const std::string& name) {
  const auto found = fields.find(name);
  if (found == fields.end()) return std::nullopt;
  // The view points into the map's string, so it is valid only while `fields` lives and the entry
  // is not replaced.
  return found->second;
}

}  // namespace

std::optional<std::string_view> Request::queryValue(const std::string& name) const { return lookup(query, name); }

std::optional<std::string_view> Request::header(const std::string& lowerName) const {
  return lookup(headers, lowerName);
}

Fields parseQuery(std::string_view query) {
  Fields fields;
  forEachPiece(query, "&", [&](std::string_view piece) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) return;
    fields.insert_or_assign(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
  });
  return fields;
}

Request parseHead(std::string_view headerBlock) {
  // The pieces below are views into this string, so it must stay alive until the loop ends; the
  // Request keeps its own copies.
  const std::string text = text::replaceInvalidUtf8(headerBlock);
  Request request;
  bool first = true;
  forEachPiece(text, "\r\n", [&](std::string_view line) {
    if (first) {
      readRequestLine(line, request);
      first = false;
    } else {
      readHeaderLine(line, request.headers);
    }
  });
  return request;
}

std::variant<std::size_t, HubError> contentLength(const Fields& headers) {
  const auto value = lookup(headers, "content-length");
  // A missing header means no body, whereas a header with an empty value fails the digit test
  // below and is refused.
  if (!value) return std::size_t{0};
  std::string_view digits = *value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const bool decimal =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!decimal) return errors::unreadable();
  // Saturates just past the limit, so any number of digits stays in range.
  std::size_t length = 0;
  for (const char digit : digits) {
    // With a limit of 262144 the value stops at 262145, and the largest intermediate is 262145 *
    // 10 + 9 = 2621459. Once there, further digits cannot bring it back under the limit.
    length = std::min(length * 10 + static_cast<std::size_t>(digit - '0'), limits::kMaxBodyBytes + 1);
  }
  if (length > limits::kMaxBodyBytes) return errors::tooLarge();
  return length;
}

}  // namespace pantrova::hub
