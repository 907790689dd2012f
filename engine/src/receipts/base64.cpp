#include "pantrova/engine/receipts/base64.h"

#include <array>
#include <cstdint>

namespace pantrova::engine::receipts {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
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
  out.resize(start + (bytes.size() + 2) / 3 * 4, '=');
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  char* digit = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, digit += 4) {
    const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    digit[0] = kAlphabet[n >> 18];
    digit[1] = kAlphabet[(n >> 12) & 63];
    digit[2] = kAlphabet[(n >> 6) & 63];
    digit[3] = kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {  // the padding "=" is already in place
    const std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    digit[0] = kAlphabet[n >> 18];
    digit[1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2) digit[2] = kAlphabet[(n >> 6) & 63];
  }
}

std::optional<std::string> decodeBase64(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.size() % 4 != 0) return std::nullopt;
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
  if (padding == 2) out += static_cast<char>(n >> 4);
  if (padding == 1) {
    out += static_cast<char>(n >> 10);
    out += static_cast<char>(n >> 2);
  }
  return out;
}

}  // namespace pantrova::engine::receipts
