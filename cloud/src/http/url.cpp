/*
 * Splits a request target into path and query and decodes both. The query is cut at '&' and '='
 * before decoding, so "%26" inside a value stays data. One bad escape refuses the whole target.
 */
#include "http/url.h"

namespace pantrova::cloud::http {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must be present: in "a%4" the '%' is at 1, and 1 + 2 >= 3 refuses it.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
      c = static_cast<char>(high * 16 + low);
      if (c == '\0') return std::nullopt;
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      c = ' ';
    }
    out.push_back(c);
  }
  return out;
}

std::optional<Target> parseTarget(std::string_view target) {
  Target result;
  auto question = target.find('?');
  auto path = percentDecode(target.substr(0, question), false);
  if (!path) return std::nullopt;
  result.path = *path;
  if (question == std::string_view::npos) return result;
  auto query = target.substr(question + 1);
  while (!query.empty()) {
    auto amp = query.find('&');
    auto pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    auto name = percentDecode(pair.substr(0, eq), true);
    // Only the first '=' divides: "a=b=c" gives "b=c", and a bare "flag" gives an empty value.
    auto value = percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
    if (!name || !value) return std::nullopt;
    result.query.emplace(std::move(*name), std::move(*value));
  }
  return result;
}

}  // namespace pantrova::cloud::http
