#pragma once
// The device-neutral bill or KOT: lines of one character width with their
// styles. Printed as ESC/POS bytes or drawn as HTML by the page.
#include <cstdint>
#include <string>
#include <vector>

namespace pantrova::engine::receipts {

enum class Align { Left, Center, Right };
// "center", "right"; anything else is left.
Align alignFrom(const std::string& text);
const char* alignName(Align align);  // "left", "center", "right"

struct PrintLine {
  std::string text;  // a QR line's payload, an image line's URL, a divider's character
  Align align = Align::Left;
  bool bold = false;
  bool large = false;  // double width and height
  bool divider = false;
  bool qr = false;
  bool image = false;
  bool regional = false;  // regional script, printed from a bitmap
  friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

enum class CutMode { None, Full, Partial };
// "FULL", "PARTIAL"; anything else means no cut.
CutMode cutModeFrom(const std::string& text);
const char* cutModeName(CutMode mode);  // "FULL", "PARTIAL", "NONE"

// Characters per line and the paper it belongs to: up to 58 mm is 32
// characters on 58-mm paper, anything wider 48 on 80-mm paper.
struct PaperFormat {
  int widthChars = 32;
  int paperWidthMm = 58;
};
PaperFormat paperFormatFor(std::int64_t paperWidthMm);

struct PrintDocument {
  int widthChars = 32;
  int paperWidthMm = 58;
  std::vector<PrintLine> lines;
  CutMode cut = CutMode::None;
  bool openDrawer = false;
  bool beep = false;
  friend bool operator==(const PrintDocument&, const PrintDocument&) = default;
};

// A document of the paper's width holding `lines`, with no drawer pulse or buzzer.
PrintDocument makeDocument(PaperFormat paper, std::vector<PrintLine> lines, CutMode cut);

}  // namespace pantrova::engine::receipts
