#pragma once
// Printer addresses and queue names reach C interfaces (the resolver, the
// spooler) as C strings: a NUL would cut them short, and no real name holds
// a control character.
#include <string_view>

namespace pantrova::printing::internal {

inline constexpr std::string_view kControlCharacterReason = "the name holds a control character";

constexpr bool holdsControlCharacter(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace pantrova::printing::internal
