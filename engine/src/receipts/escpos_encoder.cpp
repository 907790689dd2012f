/*
 * Turns a laid-out print document into the ESC/POS bytes a receipt printer reads, as raw bytes or
 * as Base64. encode sizes one buffer from copyBound, then writes the initialise, the optional
 * buzzer, the copies and the optional drawer pulse through a single EscPosStream. LinePrinter
 * picks the form of each line: divider, raster, QR code or plain text. The stream checks no
 * bounds, so a command added to a line, a copy or the document must still fit the allowance
 * counted for it.
 */
#include "pantrova/engine/receipts/escpos_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "pantrova/engine/receipts/base64.h"
#include "pantrova/engine/receipts/printer_text.h"
#include "pantrova/text/utf16.h"

namespace pantrova::engine::receipts {
namespace {

constexpr int ESC = 27, GS = 29, LF = 10;
// The largest number the two bytes of putLittleEndian can hold; fromPacked keeps row bytes and row
// counts within it.
constexpr int kMaxRasterSize = 0xFFFF;

// Writes into room made beforehand (see copyBound), so no write checks or grows.
class EscPosStream {
 public:
  explicit EscPosStream(char* at) : at_(at) {}

  // The comma fold writes the codes from left to right, one byte apiece, so the argument order is
  // the order on the wire.
  template <class... Codes>
  void put(Codes... codes) {
    ((*at_++ = static_cast<char>(codes)), ...);
  }
  // Low byte first: 303 is written as 47, 1.
  void putLittleEndian(std::size_t value) { put(value & 0xFF, (value >> 8) & 0xFF); }
  void text(std::string_view text) { at_ = writePrinterText(at_, text); }
  void raw(std::string_view bytes) {
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  char* at() const { return at_; }

 private:
  char* at_;
};

int alignCode(Align align) {
  switch (align) {
    case Align::Center: return 1;
    case Align::Right: return 2;
    case Align::Left: break;
  }
  return 0;
}

void putDivider(EscPosStream& out, const PrintLine& line, int widthChars) {
  // Converted once, before the loop. An empty text, or one longer than a single UTF-16 unit, falls
  // back to "-".
  const std::string rule = printerText(text::utf16Length(line.text) == 1 ? std::string_view(line.text) : "-");
  for (int i = 0; i < widthChars; ++i) out.raw(rule);
  out.put(LF);
}

// Two-dimensional code, model 2, error correction M.
void putQr(EscPosStream& out, const std::string& payload, int moduleSize) {
  if (payload.size() > kMaxQrPayloadBytes) throw RangeError("QR payload too long");
  out.put(GS, '(', 'k', 4, 0, '1', 'A', '2', 0);
  out.put(GS, '(', 'k', 3, 0, '1', 'C', moduleSize);
  out.put(GS, '(', 'k', 3, 0, '1', 'E', '1');
  out.put(GS, '(', 'k');
  // The length also counts the three bytes '1', 'P', '0' put before the payload: 300 payload bytes
  // are announced as 303.
  out.putLittleEndian(payload.size() + 3);
  out.put('1', 'P', '0');
  out.raw(payload);
  out.put(GS, '(', 'k', 3, 0, '1', 'Q', '0');
}

void putRaster(EscPosStream& out, const RegionalBitmap& bitmap) {
  out.put(GS, 'v', '0', 0);
  out.putLittleEndian(static_cast<std::size_t>(bitmap.bytesPerRow()));
  out.putLittleEndian(static_cast<std::size_t>(bitmap.rows()));
  out.raw(bitmap.packed());
}

void putText(EscPosStream& out, const PrintLine& line) {
  // These modes stay on in the printer until changed, so both are undone after the line feed or
  // they would spill into later lines.
  if (line.bold) out.put(ESC, 'E', 1);
  if (line.large) out.put(GS, '!', 17);
  out.text(line.text);
  out.put(LF);
  if (line.large) out.put(GS, '!', 0);
  if (line.bold) out.put(ESC, 'E', 0);
}

struct LinePrinter {
  const PrintDocument& document;
  const RegionalBitmaps& bitmaps;
  EscPosStream& out;

  void print(std::size_t index) const {
    const PrintLine& line = document.lines[index];
    if (line.image) return;  // the logo prints only through the print dialog
    if (line.divider) return putDivider(out, line, document.widthChars);
    if (line.regional) {
      const auto bitmap = bitmaps.find(index);
      // Bitmaps are keyed by the line's index in the document; a regional line without one prints
      // nothing, not even an empty line.
      if (bitmap == bitmaps.end()) return;
      out.put(ESC, 'a', 0);
      return putRaster(out, bitmap->second);
    }
    out.put(ESC, 'a', alignCode(line.align));
    if (line.qr) {
      putQr(out, line.text, document.paperWidthMm <= 58 ? 5 : 6);
      out.put(LF);
    } else {
      putText(out, line);
    }
    out.put(ESC, 'a', 0);
  }
};

void putCut(EscPosStream& out, CutMode cut) {
  if (cut == CutMode::Full) out.put(GS, 'V', 0);
  if (cut == CutMode::Partial) out.put(GS, 'V', 66, 0);
}

// The lines of one copy, then the feed, the cut and a fresh initialise.
void putCopy(EscPosStream& out, const PrintDocument& document, const RegionalBitmaps& bitmaps) {
  const LinePrinter printer{document, bitmaps, out};
  for (std::size_t i = 0; i < document.lines.size(); ++i) printer.print(i);
  out.put(ESC, 'd', 4);
  putCut(out, document.cut);
  out.put(ESC, '@');
}

// The most bytes one copy can take: a line's commands are far fewer than
// kLineCommands, and its printer text never longer than its UTF-8.
std::size_t copyBound(const PrintDocument& document, const RegionalBitmaps& bitmaps) {
  constexpr std::size_t kLineCommands = 64, kCopyCommands = 16;
  std::size_t bound = kCopyCommands;
  for (const PrintLine& line : document.lines) {
    bound += kLineCommands + line.text.size();
    // A divider character may become two bytes, as the rupee sign does with "Rs", so 32 columns
    // count 64. A negative width counts as 0 instead of wrapping to a huge size.
    if (line.divider) bound += 2 * static_cast<std::size_t>(std::max(document.widthChars, 0));
  }
  for (const auto& [index, bitmap] : bitmaps) bound += bitmap.packed().size();
  return bound;
}

std::string encode(const PrintDocument& document, int copies, const RegionalBitmaps& bitmaps) {
  constexpr std::size_t kDocumentCommands = 16;  // initialise, buzzer, drawer
  // A document without lines still gets its initialise, buzzer and drawer bytes. Otherwise a copy
  // count of 0 or less prints one.
  const int printed = document.lines.empty() ? 0 : std::clamp(copies, 1, kMaxCopies);
  const std::size_t oneCopy = printed > 0 ? copyBound(document, bitmaps) : 0;
  // Written into room left uninitialised; only what was written is copied out.
  const std::unique_ptr<char[]> room(new char[kDocumentCommands + oneCopy * static_cast<std::size_t>(printed)]);
  EscPosStream out(room.get());
  out.put(ESC, '@');
  if (document.beep) out.put(ESC, 'B', 3, 2);
  if (printed > 0) {
    const char* copyStart = out.at();
    putCopy(out, document, bitmaps);
    // Further copies repeat the first one's bytes.
    const auto copySize = static_cast<std::size_t>(out.at() - copyStart);
    // The view stays valid because the buffer never moves, and each repeat lands after the first
    // copy, so memcpy never sees overlapping ranges.
    for (int i = 1; i < printed; ++i) out.raw(std::string_view(copyStart, copySize));
  }
  if (document.openDrawer) out.put(ESC, 'p', 0, 25, 250);
  return std::string(room.get(), out.at());
}

}  // namespace

std::optional<RegionalBitmap> RegionalBitmap::fromPacked(int widthDots, int rows, std::string packed) {
  if (widthDots <= 0 || rows <= 0 || (widthDots + 7) / 8 > kMaxRasterSize || rows > kMaxRasterSize) {
    return std::nullopt;
  }
  // Rows are padded to whole bytes: 20 dots take 3 bytes, so 10 rows need exactly 30. The casts
  // come before the product because 65535 * 65535 does not fit a 32-bit int.
  if (packed.size() != static_cast<std::size_t>((widthDots + 7) / 8) * static_cast<std::size_t>(rows)) {
    return std::nullopt;
  }
  return RegionalBitmap(widthDots, rows, std::move(packed));
}

Result<std::string> encodeEscPos(const PrintDocument& document, int copies, const RegionalBitmaps& bitmaps) {
  return guarded([&] { return encode(document, copies, bitmaps); });
}

Result<std::string> encodeEscPosBase64(const PrintDocument& document, int copies,
                                       const RegionalBitmaps& bitmaps) {
  return guarded([&] { return encodeBase64(encode(document, copies, bitmaps)); });
}

}  // namespace pantrova::engine::receipts
