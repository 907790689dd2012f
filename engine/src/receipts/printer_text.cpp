#include "pantrova/engine/receipts/printer_text.h"

#include <cstdint>
#include <cstring>

#include "pantrova/text/utf8.h"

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

// Never more bytes than the characters' UTF-8 ("Rs" for three, "??" for four).
char* writeStandIns(char* out, std::string_view text) {
  pantrova::text::forEachCharacter(text, [&](char32_t c) {
    if (c == U'\u20B9') {
      *out++ = 'R';
      *out++ = 's';
    } else if (const char byte = standIn(c)) {
      *out++ = byte;
    } else {
      *out++ = '?';
      if (c > 0xFFFF) *out++ = '?';
    }
  });
  return out;
}

bool printsAsItIs(char c) { return c >= 32 && c <= 126; }

// Whether all eight bytes at `at` are printable ASCII (32 to 126).
bool allPrintable(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  const std::uint64_t below32 = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t del = word ^ (kOnes * 0x7F);
  return ((word & kHighBits) | below32 | ((del - kOnes) & ~del & kHighBits)) == 0;
}

// Where the run from `at` of bytes that print as they are (or of the others)
// ends; printable runs, nearly every text, are passed a word at a time.
std::size_t runEnd(std::string_view text, std::size_t at, bool printable) {
  if (printable) {
    while (text.size() - at >= 8 && allPrintable(text.data() + at)) at += 8;
  }
  while (at < text.size() && printsAsItIs(text[at]) == printable) ++at;
  return at;
}

}  // namespace

// Runs of printable ASCII, most of any receipt, are copied whole. No UTF-8
// sequence holds such a byte, so the runs between never cut a character.
char* writePrinterText(char* out, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plainEnd = runEnd(text, at, true);
    std::memcpy(out, text.data() + at, plainEnd - at);
    out += plainEnd - at;
    const std::size_t otherEnd = runEnd(text, plainEnd, false);
    out = writeStandIns(out, text.substr(plainEnd, otherEnd - plainEnd));
    at = otherEnd;
  }
  return out;
}

void appendPrinterText(std::string& bytes, std::string_view text) {
  const std::size_t start = bytes.size();
  bytes.resize(start + text.size());
  bytes.resize(static_cast<std::size_t>(writePrinterText(bytes.data() + start, text) - bytes.data()));
}

std::string printerText(std::string_view text) {
  std::string bytes;
  appendPrinterText(bytes, text);
  return bytes;
}

}  // namespace pantrova::engine::receipts
