/*
 * Builds raw command strings, with bytes() as the base of the longer ones because its integer
 * codes may include zero.
 */
#pragma once
// Readable spelling of command bytes for the tests.
#include <string>
#include <string_view>

namespace escpos_bytes {

inline std::string bytes(std::initializer_list<int> codes) {
  std::string out;
  for (const int code : codes) out += static_cast<char>(code);
  return out;
}

inline const std::string ESC = "\x1b";
inline const std::string GS = "\x1d";

// Sends model, module size, error level, stored data and print, in that order, since printing
// needs the data stored first. Level M has index 1 and so code 49. The stored length includes the
// three bytes before the payload: 16 characters give 19.
inline std::string qrSequence(std::string_view payload, int moduleSize, char level = 'M') {
  const int levelCode = std::string_view("LMQH").find(level) + 48;
  const std::size_t length = payload.size() + 3;
  return GS + bytes({'(', 'k', 4, 0, '1', 'A', '2', 0}) + GS + bytes({'(', 'k', 3, 0, '1', 'C', moduleSize}) +
         GS + bytes({'(', 'k', 3, 0, '1', 'E', levelCode}) + GS +
         bytes({'(', 'k', int(length & 0xFF), int(length >> 8), '1', 'P', '0'}) + std::string(payload) + GS +
         bytes({'(', 'k', 3, 0, '1', 'Q', '0'});
}

// Width counts bytes, so 2 means 16 dots. The bits aren't checked against the header, which lets
// tests declare more than they send.
inline std::string raster(int bytesPerRow, int rows, std::string_view bits, int mode = 0) {
  return GS + bytes({'v', '0', mode, bytesPerRow & 0xFF, bytesPerRow >> 8, rows & 0xFF, rows >> 8}) +
         std::string(bits);
}

}  // namespace escpos_bytes
