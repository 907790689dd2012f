#include "pantrova/engine/receipts/text_rules.h"

#include <algorithm>

#include "utf16.h"

namespace pantrova::engine::receipts {
namespace {

using Text = std::u16string;

bool isBreak(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<Text> splitWords(const Text& text) {
  std::vector<Text> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBreak(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isBreak(text[pos])) ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

// Characters up to code 32 count as blank at either end.
Text trimmed(const Text& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

std::vector<Text> fillGreedily(const std::vector<Text>& words, std::size_t width) {
  std::vector<Text> lines;
  Text current;
  for (const Text& word : words) {
    if (word.size() > width) {
      if (!current.empty()) lines.push_back(std::move(current));
      std::size_t at = 0;
      for (; word.size() - at > width; at += width) lines.push_back(word.substr(at, width));
      current = word.substr(at);
    } else if (current.empty()) {
      current = word;
    } else if (current.size() + 1 + word.size() <= width) {
      current += u' ';
      current += word;
    } else {
      lines.push_back(std::move(current));
      current = word;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::vector<Text> wrap(const Text& text, std::size_t width) {
  std::size_t indent = 0;
  while (indent < text.size() && text[indent] == u' ') ++indent;
  if (indent > 0 && indent < text.size() && 2 * indent < width) {
    std::vector<Text> lines = wrap(text.substr(indent), width - indent);
    for (Text& line : lines) line.insert(0, indent, u' ');
    return lines;
  }
  return fillGreedily(splitWords(trimmed(text)), width);
}

std::size_t longestWord(const Text& text) {
  std::size_t longest = 0, run = 0;
  for (char16_t c : text) {
    run = c == u' ' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

std::size_t atLeast(std::ptrdiff_t value, std::ptrdiff_t floor) {
  return static_cast<std::size_t>(std::max(value, floor));
}

std::ptrdiff_t signedSize(const Text& text) { return static_cast<std::ptrdiff_t>(text.size()); }

std::vector<Text> pair(const Text& left, const Text& right, std::size_t width) {
  const auto w = static_cast<std::ptrdiff_t>(width);
  const std::size_t room = atLeast(w - signedSize(right) - 1, 1);
  const std::size_t longest = longestWord(left);
  if (longest > room && longest <= width) {
    std::vector<Text> lines = wrap(left, width);
    lines.push_back(Text(atLeast(w - signedSize(right), 0), u' ') + right);
    return lines;
  }
  std::vector<Text> lines = wrap(left, room);
  Text& last = lines.back();
  last.append(atLeast(w - signedSize(last) - signedSize(right), 1), u' ');
  last += right;
  return lines;
}

std::vector<std::string> toUtf8Lines(const std::vector<Text>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const Text& line : lines) out.push_back(toUtf8(line));
  return out;
}

std::size_t usableWidth(int width) { return static_cast<std::size_t>(std::max(width, 1)); }

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  return toUtf8Lines(wrap(toUtf16(text), usableWidth(width)));
}

std::vector<std::string> pairLines(std::string_view left, std::string_view right, int width) {
  return toUtf8Lines(pair(toUtf16(left), toUtf16(right), usableWidth(width)));
}

std::vector<std::string> itemTableLines(std::string_view name, int width,
                                        const std::vector<std::string>& cells,
                                        const std::vector<int>& columnWidths) {
  int columnsTotal = 0;
  for (int column : columnWidths) columnsTotal += column;
  const auto nameColumn = static_cast<std::size_t>(std::max(4, width - columnsTotal));
  std::vector<Text> lines = wrap(toUtf16(name), nameColumn - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Text& line = lines[i];
    if (line.size() < nameColumn) line.append(nameColumn - line.size(), u' ');
    for (std::size_t c = 0; i == 0 && c < cells.size() && c < columnWidths.size(); ++c) {
      const Text cell = toUtf16(cells[c]);
      const auto column = static_cast<std::size_t>(std::max(columnWidths[c], 0));
      line.append(cell.size() >= column ? 1 : column - cell.size(), u' ');
      line += cell;
    }
    while (!line.empty() && line.back() == u' ') line.pop_back();
  }
  return toUtf8Lines(lines);
}

}  // namespace pantrova::engine::receipts
