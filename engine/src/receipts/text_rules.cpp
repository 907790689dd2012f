#include "pantrova/engine/receipts/text_rules.h"

#include <algorithm>
#include <initializer_list>

#include "pantrova/text/utf16.h"

namespace pantrova::engine::receipts {
namespace {

using text::toUtf16;
using text::toUtf8;

// The rules run on UTF-16 units. Text that is all ASCII has one unit per
// byte, so it is wrapped as it is (Char = char) and only other text is
// converted (Char = char16_t): most receipts never pay for the conversion.
template <class Char>
using Text = std::basic_string<Char>;
template <class Char>
using View = std::basic_string_view<Char>;

template <class Char>
bool isBreak(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next run of non-blank characters from `pos` (empty at the end), `pos` moved past it.
template <class Char>
View<Char> nextWord(View<Char> text, std::size_t& pos) {
  while (pos < text.size() && isBreak(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !isBreak(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// Characters up to code 32 count as blank at either end.
template <class Char>
View<Char> trimmed(View<Char> text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// Lines are made with room for `capacity` characters, so that a caller
// padding them or adding to them does not move them again.
template <class Char>
std::vector<Text<Char>> fillGreedily(View<Char> text, std::size_t width, std::size_t capacity) {
  std::vector<Text<Char>> lines;
  lines.reserve(2);
  Text<Char> current;
  const auto startLine = [&](View<Char> first) {
    current.reserve(capacity);
    current = first;
  };
  std::size_t pos = 0;
  for (View<Char> word = nextWord(text, pos); !word.empty(); word = nextWord(text, pos)) {
    if (word.size() > width) {
      if (!current.empty()) lines.push_back(std::move(current));
      std::size_t at = 0;
      for (; word.size() - at > width; at += width) lines.emplace_back(word.substr(at, width));
      startLine(word.substr(at));
    } else if (current.empty()) {
      startLine(word);
    } else if (current.size() + 1 + word.size() <= width) {
      current += Char(' ');
      current += word;
    } else {
      lines.push_back(std::move(current));
      startLine(word);
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Words apart by single spaces, nothing blank at either end, within the
// width: what the greedy fill would give back unchanged, and most lines are so.
template <class Char>
bool fitsAsItIs(View<Char> text, std::size_t width) {
  if (text.empty() || text.size() > width) return false;
  if (static_cast<unsigned>(text.front()) <= ' ' || static_cast<unsigned>(text.back()) <= ' ') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const Char c = text[i];
    if ((c == Char(' ') && text[i - 1] == Char(' ')) || (c != Char(' ') && isBreak(c))) return false;
  }
  return true;
}

// The hanging indent of the wrap rule: leading spaces, fewer than half the width.
template <class Char>
std::size_t hangingIndent(View<Char> text, std::size_t width) {
  std::size_t indent = 0;
  while (indent < text.size() && text[indent] == Char(' ')) ++indent;
  return indent > 0 && indent < text.size() && 2 * indent < width ? indent : 0;
}

template <class Char>
bool wrapsUnchanged(View<Char> text, std::size_t width) {
  const std::size_t indent = hangingIndent(text, width);
  return fitsAsItIs(text.substr(indent), width - indent);
}

template <class Char>
std::vector<Text<Char>> wrap(View<Char> text, std::size_t width, std::size_t capacity = 0) {
  capacity = std::max(capacity, width);
  if (wrapsUnchanged(text, width)) {
    std::vector<Text<Char>> lines(1);
    lines[0].reserve(capacity);
    lines[0] = text;
    return lines;
  }
  if (const std::size_t indent = hangingIndent(text, width)) {
    std::vector<Text<Char>> lines = wrap(text.substr(indent), width - indent, capacity);
    for (Text<Char>& line : lines) line.insert(0, indent, Char(' '));
    return lines;
  }
  return fillGreedily(trimmed(text), width, capacity);
}

template <class Char>
std::size_t longestWord(View<Char> text) {
  std::size_t longest = 0, run = 0;
  for (Char c : text) {
    run = c == Char(' ') ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

std::size_t atLeast(std::ptrdiff_t value, std::ptrdiff_t floor) {
  return static_cast<std::size_t>(std::max(value, floor));
}

template <class Char>
std::ptrdiff_t signedSize(View<Char> text) {
  return static_cast<std::ptrdiff_t>(text.size());
}

template <class Char>
std::vector<Text<Char>> pair(View<Char> left, View<Char> right, std::size_t width) {
  const auto w = static_cast<std::ptrdiff_t>(width);
  const std::size_t room = atLeast(w - signedSize(right) - 1, 1);
  const std::size_t longest = longestWord(left);
  if (longest > room && longest <= width) {
    std::vector<Text<Char>> lines = wrap(left, width);
    Text<Char> last(atLeast(w - signedSize(right), 0), Char(' '));
    last += right;
    lines.push_back(std::move(last));
    return lines;
  }
  std::vector<Text<Char>> lines = wrap(left, room, width);
  Text<Char>& last = lines.back();
  last.append(atLeast(w - signedSize(View<Char>(last)) - signedSize(right), 1), Char(' '));
  last += right;
  return lines;
}

template <class Char>
std::vector<Text<Char>> itemTable(View<Char> name, int width, std::span<const Text<Char>> cells,
                                  std::span<const int> columnWidths) {
  int columnsTotal = 0;
  for (int column : columnWidths) columnsTotal += column;
  const auto nameColumn = static_cast<std::size_t>(std::max(4, width - columnsTotal));
  std::vector<Text<Char>> lines = wrap(name, nameColumn - 1, static_cast<std::size_t>(std::max(width, 0)) + 16);
  // Only the first line is padded to the cells; the others would lose their padding again.
  Text<Char>& first = lines.front();
  for (std::size_t c = 0; c < cells.size() && c < columnWidths.size(); ++c) {
    const auto column = static_cast<std::size_t>(std::max(columnWidths[c], 0));
    const std::size_t at = c == 0 ? std::max(first.size(), nameColumn) : first.size();
    first.resize(at + (cells[c].size() >= column ? 1 : column - cells[c].size()), Char(' '));
    first += cells[c];
  }
  for (Text<Char>& line : lines) {
    while (!line.empty() && line.back() == Char(' ')) line.pop_back();
  }
  return lines;
}

// Without an early exit the loop runs many bytes at a time; receipt texts are short.
bool allAscii(std::initializer_list<std::string_view> texts) {
  unsigned char seen = 0;
  for (const std::string_view text : texts) {
    for (const char c : text) seen |= static_cast<unsigned char>(c);
  }
  return seen < 0x80;
}

std::vector<std::string> toUtf8Lines(const std::vector<std::u16string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::u16string& line : lines) out.push_back(toUtf8(line));
  return out;
}

std::size_t usableWidth(int width) { return static_cast<std::size_t>(std::max(width, 1)); }

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  if (allAscii({text})) return wrap(text, usableWidth(width));
  return toUtf8Lines(wrap<char16_t>(toUtf16(text), usableWidth(width)));
}

std::vector<std::string> pairLines(std::string_view left, std::string_view right, int width) {
  if (allAscii({left, right})) return pair(left, right, usableWidth(width));
  return toUtf8Lines(pair<char16_t>(toUtf16(left), toUtf16(right), usableWidth(width)));
}

std::vector<std::string> itemTableLines(std::string_view name, int width, std::span<const std::string> cells,
                                        std::span<const int> columnWidths) {
  const bool ascii = allAscii({name}) && std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
                       return allAscii({cell});
                     });
  if (ascii) return itemTable<char>(name, width, cells, columnWidths);
  std::vector<std::u16string> wideCells;
  for (const std::string& cell : cells) wideCells.push_back(toUtf16(cell));
  return toUtf8Lines(itemTable<char16_t>(toUtf16(name), width, wideCells, columnWidths));
}

bool wrapsToItself(std::string_view text, int width) {
  return allAscii({text}) && wrapsUnchanged(text, usableWidth(width));
}

}  // namespace pantrova::engine::receipts
