/*
 * Turns bytes into two hex digits each and back; both toHex forms go through appendHex, and
 * fromHex gives up on the whole text at the first bad pair.
 */
#include "pantrova/text/hex.h"

namespace pantrova::text {

void appendHex(std::string& out, unsigned char byte, HexCase letters) {
  out += hexDigit(byte >> 4, letters);
  // hexDigit keeps only the low four bits, so the byte goes in unmasked: 0xAB gives 'a', then 'b'.
  out += hexDigit(byte, letters);
}

std::string toHex(std::span<const unsigned char> bytes, HexCase letters) {
  std::string out;
  out.reserve(2 * bytes.size());
  for (const unsigned char byte : bytes) appendHex(out, byte, letters);
  return out;
}

std::string toHex(std::string_view bytes, HexCase letters) {
  return toHex(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), letters);
}

std::optional<std::string> fromHex(std::string_view hex) {
  // An even length keeps hex[i + 1] below in range; empty text gives empty bytes.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigitValue(hex[i]);
    const int low = hexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace pantrova::text
