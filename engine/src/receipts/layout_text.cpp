/*
 * Text helpers that work on bytes and know ASCII alone. UTF-8 text passes through whole, since
 * bytes of multi-byte characters are neither blanks nor letters here.
 */
#include "layout_text.h"

#include <algorithm>
#include <utility>

namespace pantrova::engine::receipts {
namespace {
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

// Empty text counts as blank, because all_of holds for an empty range.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

std::string inCapitals(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper);
  return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first: std::equal is given no end for b and would otherwise read past it.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

std::string orderPlaceText(std::string orderType, std::string_view tableCode, std::string_view roomNumber,
                           std::string_view tokenNumber) {
  // Each label carries its own separator, so skipping a blank part leaves no stray bar.
  const std::pair<const char*, std::string_view> parts[] = {
      {" | Table ", tableCode}, {" | Room ", roomNumber}, {" | Token ", tokenNumber}};
  for (const auto& [label, value] : parts) {
    if (!isBlank(value)) orderType += label + std::string(value);
  }
  return orderType;
}

std::string withVariant(std::string name, std::string_view variant) {
  if (isBlank(variant)) return name;
  name.reserve(name.size() + variant.size() + 3);
  name += " (";
  name += variant;
  name += ')';
  return name;
}

}  // namespace pantrova::engine::receipts
