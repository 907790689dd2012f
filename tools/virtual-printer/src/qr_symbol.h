#pragma once
// The QR symbol a printer would draw for a decoded QR code, re-encoded with
// libqrencode.
#include <optional>
#include <vector>

#include "pantrova/escpos/decoder.h"

namespace pantrova::escpos::detail {

struct QrModules {
  int size = 0;  // modules per side
  std::vector<bool> black;
  bool at(int x, int y) const { return black[static_cast<std::size_t>(y) * size + x]; }
};

// Nothing when the payload does not fit a symbol at that level.
std::optional<QrModules> qrModules(const QrCode& qr);

}  // namespace pantrova::escpos::detail
