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

}  // namespace

void appendPrinterText(std::string& bytes, std::string_view text) {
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

std::string printerText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  appendPrinterText(bytes, text);
  return bytes;
}

}  // namespace pantrova::engine::receipts
