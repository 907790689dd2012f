/*
 * Converts alignment and cut settings to and from their text names, picks the paper format and
 * assembles the finished document. Name matching is exact and case-sensitive; unknown text falls
 * back to left alignment or no cut.
 */
#include "pantrova/engine/receipts/print_document.h"

namespace pantrova::engine::receipts {

Align alignFrom(const std::string& text) {
  if (text == "center") return Align::Center;
  if (text == "right") return Align::Right;
  return Align::Left;
}

const char* alignName(Align align) {
  switch (align) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
  }
  return "left";
}

CutMode cutModeFrom(const std::string& text) {
  if (text == "FULL") return CutMode::Full;
  if (text == "PARTIAL") return CutMode::Partial;
  return CutMode::None;
}

const char* cutModeName(CutMode mode) {
  switch (mode) {
    case CutMode::Full: return "FULL";
    case CutMode::Partial: return "PARTIAL";
    case CutMode::None: break;
  }
  return "NONE";
}

PaperFormat paperFormatFor(std::int64_t paperWidthMm) {
  // There are two formats: 58 mm or less gets 32 characters, and anything wider, even 59, gets 48
  // on 80 mm.
  if (paperWidthMm <= 58) return {32, 58};
  return {48, 80};
}

// Fields not set here keep their defaults; kotLayout sets the beep afterwards.
PrintDocument makeDocument(PaperFormat paper, std::vector<PrintLine> lines, CutMode cut) {
  PrintDocument document;
  document.widthChars = paper.widthChars;
  document.paperWidthMm = paper.paperWidthMm;
  document.lines = std::move(lines);
  document.cut = cut;
  return document;
}

}  // namespace pantrova::engine::receipts
