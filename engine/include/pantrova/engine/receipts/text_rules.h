#pragma once
// How receipt text is cut into lines of a fixed width: the wrap rule, the
// pair rule (a text and an amount on one line) and the item-table rule.
// Widths and lengths count UTF-16 units, like the page's strings.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::engine::receipts {

// Greedy word wrap. Leading spaces (fewer than half the width) become a
// hanging indent; a word longer than the width is cut into pieces of the
// width. Always at least one line (an empty text gives one empty line).
std::vector<std::string> wrapText(std::string_view text, int width);

// `left` wrapped beside `right`, which ends at the right edge of the last
// line, or of a line of its own when one of left's words fills the room.
std::vector<std::string> pairLines(std::string_view left, std::string_view right, int width);

// A table row: the name wrapped in its column, the cells right-aligned in
// theirs on the first line only; no trailing spaces.
std::vector<std::string> itemTableLines(std::string_view name, int width, std::span<const std::string> cells,
                                        std::span<const int> columnWidths);

// True when the wrap rule gives the text back as its one line, unchanged.
bool wrapsToItself(std::string_view text, int width);

}  // namespace pantrova::engine::receipts
