#pragma once
// Receipt widths count UTF-16 units, as the page's strings do, so the layout
// rules work on UTF-16 text and the document keeps UTF-8.
#include <string>
#include <string_view>

namespace pantrova::engine::receipts {

inline constexpr char32_t kReplacement = 0xFFFD;

// Calls visit(codePoint) for each character; a malformed byte reads as U+FFFD.
template <class Visit>
void forEachCodePoint(std::string_view utf8, Visit&& visit);

std::u16string toUtf16(std::string_view utf8);
// A lone surrogate (a cut through a pair) becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);
std::size_t utf16Length(std::string_view utf8);

namespace detail {
// Decodes one character at utf8[pos], advancing pos past it.
char32_t decodeAt(std::string_view utf8, std::size_t& pos);
}  // namespace detail

template <class Visit>
void forEachCodePoint(std::string_view utf8, Visit&& visit) {
  std::size_t pos = 0;
  while (pos < utf8.size()) visit(detail::decodeAt(utf8, pos));
}

}  // namespace pantrova::engine::receipts
