/*
 * Turns a decoded QR code into a grid of black and white modules by encoding its payload again
 * with libqrencode. The library picks the symbol's size, and its result is copied into a plain
 * grid, so callers never hold library memory.
 */
#include "qr_symbol.h"

#include <qrencode.h>

#include <memory>

namespace pantrova::escpos::detail {

namespace {
// Any other letter, L included, gives the lowest level.
QRecLevel levelOf(char level) {
  switch (level) {
    case 'M': return QR_ECLEVEL_M;
    case 'Q': return QR_ECLEVEL_Q;
    case 'H': return QR_ECLEVEL_H;
    default: return QR_ECLEVEL_L;
  }
}
}  // namespace

std::optional<QrModules> qrModules(const QrCode& qr) {
  const auto* data = reinterpret_cast<const unsigned char*>(qr.payload.data());
  const int length = static_cast<int>(qr.payload.size());
  // Model 1 is long obsolete and libqrencode lacks it; model 2 looks the same on paper.
  QRcode* raw = qr.model == 3 ? QRcode_encodeDataMQR(length, data, 0, levelOf(qr.errorLevel))
                              : QRcode_encodeData(length, data, 0, levelOf(qr.errorLevel));
  // The caller draws its crossed box in this case.
  if (!raw) return std::nullopt;
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(raw, QRcode_free);
  QrModules modules;
  modules.size = symbol->width;
  modules.black.resize(static_cast<std::size_t>(symbol->width) * symbol->width);
  // libqrencode keeps one byte per module, row by row. Only the lowest bit is the colour; the
  // others describe the module's role.
  for (std::size_t i = 0; i < modules.black.size(); ++i) modules.black[i] = symbol->data[i] & 1;
  return modules;
}

}  // namespace pantrova::escpos::detail
