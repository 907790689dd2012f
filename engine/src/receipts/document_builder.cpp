#include "pantrova/engine/receipts/document_builder.h"

#include "pantrova/engine/receipts/text_rules.h"

namespace pantrova::engine::receipts {
namespace {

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

void DocumentBuilder::center(std::string_view text, bool bold) {
  addAll(wrapText(text, width_), style(Align::Center, bold));
}

void DocumentBuilder::large(std::string_view text) {
  addAll(wrapText(text, largeWidth()), style(Align::Center, true, true));
}

void DocumentBuilder::largeLeft(std::string_view text) {
  addAll(wrapText(text, largeWidth()), style(Align::Left, true, true));
}

void DocumentBuilder::left(std::string_view text, bool bold) {
  addAll(wrapText(text, width_), style(Align::Left, bold));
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
  line.text = "-";
  line.divider = true;
  lines_.push_back(std::move(line));
}

void DocumentBuilder::add(PrintLine line) { lines_.push_back(std::move(line)); }

}  // namespace pantrova::engine::receipts
