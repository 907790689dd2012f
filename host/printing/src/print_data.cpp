#include "print_data.h"

#include <cstddef>

#include "pantrova/engine/receipts/base64.h"

namespace pantrova::printing::internal {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Only asked once the engine's decoder has refused the text, so it reports the
// first fault it finds; offsets count from the start of the untrimmed text.
std::string faultIn(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  const std::size_t length = end - begin;
  std::size_t paddingStart = end;
  while (paddingStart > begin && end - paddingStart < 2 && text[paddingStart - 1] == '=') --paddingStart;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == '=' && i < paddingStart) return "misplaced padding at offset " + std::to_string(i);
    if (text[i] != '=' && !isAlphabet(text[i])) return "invalid character at offset " + std::to_string(i);
  }
  if (length % 4 != 0) return "length " + std::to_string(length) + " is not a multiple of 4";
  return "not valid Base64";
}

}  // namespace

std::variant<std::string, DataFault> decodePrintData(std::string_view base64) {
  if (auto bytes = engine::receipts::decodeBase64(base64)) return std::move(*bytes);
  return DataFault{faultIn(base64)};
}

}  // namespace pantrova::printing::internal
