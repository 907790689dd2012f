#pragma once
// Collects the lines of a document of one width. Every operation but add()
// wraps its text and adds one line per piece.
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/engine/receipts/print_document.h"

namespace pantrova::engine::receipts {

class DocumentBuilder {
 public:
  explicit DocumentBuilder(int widthChars) : width_(widthChars) {}

  int width() const { return width_; }
  int largeWidth() const { return width_ / 2; }  // double-width characters

  // Taken by value: a text that needs no wrapping becomes its line as it is.
  void center(std::string text, bool bold = false);
  void large(std::string text);      // centred, bold, large, at half the width
  void largeLeft(std::string text);  // the same, left aligned
  void left(std::string text, bool bold = false);
  void pair(std::string_view left, std::string_view right);
  void pairBold(std::string_view left, std::string_view right);
  void largePair(std::string_view left, std::string_view right);
  void divider();
  void add(PrintLine line);  // as it is, not wrapped
  void reserve(std::size_t lines) { lines_.reserve(lines); }

  std::vector<PrintLine> takeLines() { return std::move(lines_); }

 private:
  void addAll(std::vector<std::string> pieces, const PrintLine& style);
  void addWrapped(std::string text, int width, const PrintLine& style);

  int width_;
  std::vector<PrintLine> lines_;
};

}  // namespace pantrova::engine::receipts
