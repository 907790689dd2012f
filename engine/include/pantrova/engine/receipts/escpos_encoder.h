#pragma once
// A print document as ESC/POS receipt-printer bytes, built in one pass.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/receipts/print_document.h"

namespace pantrova::engine::receipts {

inline constexpr std::size_t kMaxQrPayloadBytes = 700;
inline constexpr int kMaxCopies = 5;

// A regional line drawn by the caller: rows top to bottom, each of
// ceil(width / 8) bytes, the leftmost dot in the highest bit, 1 = black.
class RegionalBitmap {
 public:
  // None when the bytes are not exactly rows × bytes-per-row, or a size is
  // 0 or beyond what the raster command can carry.
  static std::optional<RegionalBitmap> fromPacked(int widthDots, int rows, std::string packed);

  int widthDots() const { return widthDots_; }
  int rows() const { return rows_; }
  int bytesPerRow() const { return (widthDots_ + 7) / 8; }
  const std::string& packed() const { return packed_; }

 private:
  RegionalBitmap(int widthDots, int rows, std::string packed)
      : widthDots_(widthDots), rows_(rows), packed_(std::move(packed)) {}
  int widthDots_;
  int rows_;
  std::string packed_;
};

// By index of the line in the document; a regional line without one is not printed.
using RegionalBitmaps = std::map<std::size_t, RegionalBitmap>;

// Copies are clamped to 1…5. Fails with "QR payload too long" beyond 700 bytes.
Result<std::string> encodeEscPos(const PrintDocument& document, int copies,
                                 const RegionalBitmaps& bitmaps = {});
// The same bytes in standard Base64, converted once at the end.
Result<std::string> encodeEscPosBase64(const PrintDocument& document, int copies,
                                       const RegionalBitmaps& bitmaps = {});

}  // namespace pantrova::engine::receipts
