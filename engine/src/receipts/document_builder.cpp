/*
 * Collects a receipt's print lines in the order of the calls. The text methods choose a width and
 * a style, let the text rules wrap the text or set a pair on it, and store one PrintLine per
 * resulting piece. Large text is measured with largeWidth() instead of width_. Dividers and lines
 * passed to add go in as they are.
 */
#include "pantrova/engine/receipts/document_builder.h"

#include "pantrova/engine/receipts/text_rules.h"

namespace pantrova::engine::receipts {
namespace {

// Large implies bold, whatever the bold argument says.
PrintLine style(Align align, bool bold, bool large = false) {
  PrintLine line;
  line.align = align;
  line.bold = bold || large;
  line.large = large;
  return line;
}

}  // namespace

void DocumentBuilder::addAll(std::vector<std::string> pieces, const PrintLine& lineStyle) {
  for (std::string& piece : pieces) {
    PrintLine line = lineStyle;
    line.text = std::move(piece);
    lines_.push_back(std::move(line));
  }
}

void DocumentBuilder::addWrapped(std::string text, int width, const PrintLine& lineStyle) {
  // Text that needs no wrapping is moved straight into its line, which saves building a list with
  // a single piece.
  if (!wrapsToItself(text, width)) return addAll(wrapText(text, width), lineStyle);
  PrintLine line = lineStyle;
  line.text = std::move(text);
  lines_.push_back(std::move(line));
}

void DocumentBuilder::center(std::string text, bool bold) {
  addWrapped(std::move(text), width_, style(Align::Center, bold));
}

void DocumentBuilder::large(std::string text) {
  addWrapped(std::move(text), largeWidth(), style(Align::Center, true, true));
}

void DocumentBuilder::largeLeft(std::string text) {
  addWrapped(std::move(text), largeWidth(), style(Align::Left, true, true));
}

void DocumentBuilder::left(std::string text, bool bold) {
  addWrapped(std::move(text), width_, style(Align::Left, bold));
}

void DocumentBuilder::pair(std::string_view left, std::string_view right) {
  addAll(pairLines(left, right, width_), style(Align::Left, false));
}

void DocumentBuilder::pairBold(std::string_view left, std::string_view right) {
  addAll(pairLines(left, right, width_), style(Align::Left, true));
}

void DocumentBuilder::largePair(std::string_view left, std::string_view right) {
  addAll(pairLines(left, right, largeWidth()), style(Align::Left, true, true));
}

void DocumentBuilder::divider() {
  PrintLine line;
  // The encoder repeats this one character across the paper, so the builder need not fill the
  // width itself.
  line.text = "-";
  line.divider = true;
  lines_.push_back(std::move(line));
}

// Nothing is wrapped here: table rows must already fit the width, and a QR payload must stay in
// one piece.
void DocumentBuilder::add(PrintLine line) { lines_.push_back(std::move(line)); }

}  // namespace pantrova::engine::receipts
