/*
 * Checks how UTF-8 is decoded, validated, repaired, measured, encoded and cut to a number of
 * characters. Apart from a sweep over the positions in a long string, each test walks a table of
 * inputs and expected results. The decode table drives four functions at once, so their answers
 * must agree on the same bytes.
 */
#include "pantrova/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pantrova::text {
namespace {

constexpr char32_t R = kReplacementCharacter;

std::u32string decoded(std::string_view bytes) {
  std::u32string characters;
  forEachCharacter(bytes, [&](char32_t c) { characters += c; });
  return characters;
}

std::string encoded(std::u32string_view characters) {
  std::string bytes;
  for (const char32_t c : characters) appendUtf8(bytes, c);
  return bytes;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string characters;
  // Given separately because a U+FFFD among the characters proves nothing: it may have been
  // written out in the input.
  bool valid;
};

// Bytes that begin a good character but stop short become one replacement together, while a byte
// that fits no character is replaced alone: E2 82 before x gives one, E0 80 80 gives three. Some
// literals are split because a hex escape takes in every hex digit after it, so the 50 after B9
// must stay apart. The NUL case passes its length, since a plain literal would end at the NUL.
const DecodeCase kDecodeCases[] = {
    {"empty", "", U"", true},
    {"ASCII", "Naan x2", U"Naan x2", true},
    {"two bytes", "caf\xC3\xA9", U"caf\u00E9", true},
    {"Devanagari, three bytes each", "\xE0\xA4\xA6\xE0\xA4\xBE\xE0\xA4\xB2", U"\u0926\u093E\u0932", true},
    {"rupee sign",
     "\xE2\x82\xB9"
     "50",
     U"\u20B950", true},
    {"emoji, four bytes", "\xF0\x9F\x98\x80", U"\U0001F600", true},
    {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
    {"first three-byte form", "\xE0\xA0\x80", U"\u0800", true},
    {"U+FFFD written out is valid", "\xEF\xBF\xBD", U"\uFFFD", true},
    {"a lone lead byte", "\xC3", {R}, false},
    {"a three-byte character cut short is one replacement", "\xE2\x82x", {R, U'x'}, false},
    {"an emoji cut short is one replacement", "a\xF0\x9F\x98", {U'a', R}, false},
    {"overlong two-byte form", "\xC0\xAF", {R, R}, false},
    {"overlong three-byte form", "\xE0\x80\x80", {R, R, R}, false},
    {"overlong four-byte form", "\xF0\x80\x80\x80", {R, R, R, R}, false},
    {"surrogate in UTF-8", "\xED\xA0\x80", {R, R, R}, false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
    {"lead byte F5", "\xF5\x80", {R, R}, false},
    {"stray continuation bytes and FF", "\x80x\xFF", {R, U'x', R}, false},
    {"a lead byte followed by ASCII",
     "\xE0\xA4"
     "a",
     {R, U'a'},
     false},
    {"NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3), true},
};

TEST(Utf8, DecodesCharactersAndReplacesMaximalInvalidSequences) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decoded(c.bytes), c.characters);
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    // The repaired text is the expected characters encoded again, so E2 82 x must become EF BF BD
    // x.
    EXPECT_EQ(replaceInvalidUtf8(c.bytes), encoded(c.characters));
    EXPECT_EQ(countCharacters(c.bytes), c.characters.size());
  }
}

TEST(Utf8, CharacterLengthIsZeroWhereNoCharacterStartsWell) {
  struct Case {
    std::string bytes;
    // 0 marks a bad start: a stray continuation byte, a sequence cut short, an overlong form, a
    // surrogate or a value past U+10FFFF.
    std::size_t length;
  } cases[] = {
      {"a", 1},    {"\xC3\xA9", 2}, {"\xE0\xA4\xA6", 3}, {"\xF0\x9F\x98\x80", 4}, {"\x80", 0},
      {"\xC3", 0}, {"\xE2\x82", 0}, {"\xC0\xAF", 0},     {"\xED\xA0\x80", 0},     {"\xF4\x90\x80\x80", 0},
      {"\xFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(characterLength(c.bytes, 0), c.length);
  }
}

// Long ASCII runs are checked eight bytes at a time: a bad byte must be
// found wherever in the word it falls.
TEST(Utf8, AnInvalidByteAnywhereInALongRunIsFound) {
  const std::string plain = "Paneer Butter Masala Full, half plate";
  // The end counts as a position too: the 38 bytes make four full words and a tail of six, and the
  // bad byte visits both.
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    SCOPED_TRACE(at);
    const std::string bytes = plain.substr(0, at) + "\xFF" + plain.substr(at);
    EXPECT_FALSE(isValidUtf8(bytes));
    EXPECT_EQ(replaceInvalidUtf8(bytes), plain.substr(0, at) + "\xEF\xBF\xBD" + plain.substr(at));
    // A whole three-byte character must still pass at the same places; at 6 it fills bytes 6 to 8
    // and crosses a word boundary.
    EXPECT_TRUE(isValidUtf8(plain.substr(0, at) + "\xE0\xA4\xA6" + plain.substr(at)));
  }
}

TEST(Utf8, EncodesEachLengthAndRefusesWhatIsNoCharacter) {
  // The values sit on both sides of each change of length, such as 0x7F with one byte and 0x80
  // with two.
  struct Case {
    char32_t character;
    std::string bytes;
  } cases[] = {
      {U'\0', std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x0926, "\xE0\xA4\xA6"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},  // a surrogate is no character
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    std::string bytes;
    appendUtf8(bytes, c.character);
    EXPECT_EQ(bytes, c.bytes);
    // Refused values are written as U+FFFD, so the output is valid for them as well.
    EXPECT_TRUE(isValidUtf8(bytes));
  }
}

TEST(Utf8, FirstCharactersCutsBetweenCharacters) {
  std::string devanagari200;
  for (int i = 0; i < 200; ++i) devanagari200 += "\xE0\xA4\x95";  // क
  struct Case {
    const char* name;
    std::string text;
    // Counted in characters, not bytes: 10 of the three-byte letters keep 30 bytes.
    std::size_t most;
    std::string kept;
  } cases[] = {
      {"shorter than the limit", "Dal", 5, "Dal"},
      {"ASCII at the limit", "Dal makhani", 3, "Dal"},
      {"Devanagari at the limit is whole", devanagari200, 200, devanagari200},
      {"Devanagari past the limit", devanagari200 + "\xE0\xA4\x96", 200, devanagari200},
      {"Devanagari cut to 10", devanagari200, 10, devanagari200.substr(0, 30)},
      {"an emoji is one character", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80"},
      {"nothing kept", "abc", 0, ""},
      {"empty", "", 3, ""},
      {"a malformed sequence counts as one", "\xE2\x82x\xC3\xA9", 2, "\xE2\x82x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Malformed bytes are kept as they are, not repaired: E2 82 counts as one and x as the second,
    // so a limit of 2 keeps those three bytes.
    const std::string_view kept = firstCharacters(c.text, c.most);
    EXPECT_EQ(kept, c.kept);
    EXPECT_LE(countCharacters(kept), c.most);
  }
}

}  // namespace
}  // namespace pantrova::text
