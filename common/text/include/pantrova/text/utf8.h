#pragma once
// UTF-8: decoding, encoding, checking and cutting by characters. A character
// here is a Unicode code point; limits given in characters count these, never
// bytes, so a name in Devanagari (three bytes a letter) gets the room a Latin
// one gets.
#include <cstddef>
#include <string>
#include <string_view>

namespace pantrova::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Bytes of the well-formed character that starts at text[at] (1 to 4), or 0
// when none does: a stray continuation byte, an overlong form, a surrogate, a
// code point above U+10FFFF or a sequence cut short.
[[nodiscard]] std::size_t characterLength(std::string_view text, std::size_t at);

// The character at text[at]; `at` moves past it. A malformed sequence reads
// as one U+FFFD for its longest well-formed start, or for its one byte when
// it has none (the Unicode rule of maximal subparts, as browsers decode).
[[nodiscard]] char32_t decodeAt(std::string_view text, std::size_t& at);

// Calls visit(character) for each character, malformed sequences as U+FFFD.
template <class Visit>
void forEachCharacter(std::string_view text, Visit&& visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      visit(static_cast<char32_t>(byte));
      ++at;
    } else {
      visit(decodeAt(text, at));
    }
  }
}

// Appends the character's UTF-8; a surrogate or a value above U+10FFFF is no
// character and is written as U+FFFD.
void appendUtf8(std::string& out, char32_t character);

[[nodiscard]] bool isValidUtf8(std::string_view text);
// The text with each malformed sequence replaced by U+FFFD, as decodeAt reads it.
[[nodiscard]] std::string replaceInvalidUtf8(std::string_view text);

// Characters of the text, a malformed sequence counting as the one U+FFFD it reads as.
[[nodiscard]] std::size_t countCharacters(std::string_view text);
// The text's first `most` characters: a cut never falls inside a character,
// which would leave text that cannot be stored or sent as JSON.
[[nodiscard]] std::string_view firstCharacters(std::string_view text, std::size_t most);

}  // namespace pantrova::text
