/*
 * Turns bytes into padded Base64 text and back. Encoding writes into room added at the end of the
 * caller's string, taking 3 bytes at a time through a table of digit pairs. Decoding looks each
 * character up in a reverse table made from the same alphabet, and answers nullopt for malformed
 * text instead of throwing. Both tables are computed at compile time.
 */
#include "pantrova/engine/receipts/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pantrova::engine::receipts {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Has an entry for each possible byte, with -1 for those that are not digits. "=" is one of these,
// so padding in the middle of a text is rejected.
constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}();

// Two digits for every 12 bits: one look-up per half of a 3-byte group.
constexpr std::array<char, 8192> kDigitPairs = [] {
  std::array<char, 8192> pairs{};
  for (int i = 0; i < 4096; ++i) {
    pairs[2 * i] = kAlphabet[i >> 6];
    pairs[2 * i + 1] = kAlphabet[i & 63];
  }
  return pairs;
}();

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  appendBase64(out, bytes);
  return out;
}

void appendBase64(std::string& out, std::string_view bytes) {
  const std::size_t start = out.size();
  // Rounds up to whole groups: 4 bytes take (4 + 2) / 3 * 4 = 8 characters. The resize may move
  // the string's memory, so bytes must not be a view into out.
  out.resize(start + (bytes.size() + 2) / 3 * 4, '=');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = in + bytes.size();
  char* digit = out.data() + start;
  for (; end - in >= 3; in += 3, digit += 4) {
    // "Man" is 0x4D616E: the upper half 0x4D6 looks up "TW", the lower half 0x16E "Fu".
    const std::uint32_t n = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
    std::memcpy(digit, &kDigitPairs[2 * (n >> 12)], 2);
    std::memcpy(digit + 2, &kDigitPairs[2 * (n & 0xFFF)], 2);
  }
  if (in != end) {  // the padding "=" is already in place
    const bool two = end - in == 2;
    const std::uint32_t n = std::uint32_t{in[0]} << 16 | (two ? std::uint32_t{in[1]} << 8 : 0);
    digit[0] = kAlphabet[n >> 18];
    digit[1] = kAlphabet[(n >> 12) & 63];
    if (two) digit[2] = kAlphabet[(n >> 6) & 63];
  }
}

std::optional<std::string> decodeBase64(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // Checked after trimming; empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) return std::nullopt;
  // At most two "=" count as padding; a third stays among the digits and fails the look-up.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t n = 0;
  const std::size_t digits = text.size() - padding;
  for (std::size_t i = 0; i < digits; ++i) {
    const int value = kValues[static_cast<unsigned char>(text[i])];
    if (value < 0) return std::nullopt;
    n = n << 6 | static_cast<std::uint32_t>(value);
    if (i % 4 == 3) {
      out += static_cast<char>(n >> 16);
      out += static_cast<char>(n >> 8);
      out += static_cast<char>(n);
      n = 0;
    }
  }
  // Two last digits carry 12 bits for one byte, so the low 4 are dropped: "TQ==" gives 1232, and
  // 1232 >> 4 is 77, "M". Three digits carry 18 bits for two bytes.
  if (padding == 2) out += static_cast<char>(n >> 4);
  if (padding == 1) {
    out += static_cast<char>(n >> 10);
    out += static_cast<char>(n >> 2);
  }
  return out;
}

}  // namespace pantrova::engine::receipts
