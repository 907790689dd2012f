#include "pantrova/engine/receipts/printer_text.h"

#include "utf16.h"

namespace pantrova::engine::receipts {
namespace {

// The one-byte stand-in of a character, or 0 when it has none.
char standIn(char32_t c) {
  switch (c) {
    case U'\t': return ' ';
    case U'\u2013':
    case U'\u2014':
    case U'\u2212': return '-';
    case U'\u2018':
    case U'\u2019': return '\'';
    case U'\u201C':
    case U'\u201D': return '"';
    case U'\u2022':
    case U'\u00B7': return '*';
    case U'\u00D7': return 'x';
    default: break;
  }
  if (c >= 32 && c <= 126) return static_cast<char>(c);
  return 0;
}


void appendStandIns(std::string& bytes, std::string_view text) {
  forEachCodePoint(text, [&](char32_t c) {
    if (c == U'\u20B9') {
      bytes += "Rs";
    } else if (const char byte = standIn(c)) {
      bytes += byte;
    } else {
      bytes += c > 0xFFFF ? "??" : "?";
    }
  });
}

bool printsAsItIs(char c) { return c >= 32 && c <= 126; }

// Where the run from `at` of bytes that print as they are (or of the others) ends.
std::size_t runEnd(std::string_view text, std::size_t at, bool printable) {
  while (at < text.size() && printsAsItIs(text[at]) == printable) ++at;
  return at;
}

}  // namespace

// Runs of printable ASCII, most of any receipt, are copied whole. No UTF-8
// sequence holds such a byte, so the runs between never cut a character.
void appendPrinterText(std::string& bytes, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plainEnd = runEnd(text, at, true);
    bytes.append(text.substr(at, plainEnd - at));
    const std::size_t otherEnd = runEnd(text, plainEnd, false);
    appendStandIns(bytes, text.substr(plainEnd, otherEnd - plainEnd));
    at = otherEnd;
  }
}

std::string printerText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  appendPrinterText(bytes, text);
  return bytes;
}

}  // namespace pantrova::engine::receipts
