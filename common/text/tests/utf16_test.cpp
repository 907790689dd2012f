/*
 * Checks conversion both ways and the unit count on the same texts, then broken input from either
 * side, then the surrogate helpers at the edges of their ranges.
 */
#include "pantrova/text/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace pantrova::text {
namespace {

TEST(Utf16, ConvertsBothWaysAndCountsUnits) {
  // The emoji line tells units from bytes and characters: five bytes and two characters make three
  // units.
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"ASCII", "Naan", u"Naan"},
      {"Devanagari", "\xE0\xA4\xA6\xE0\xA4\xBE\xE0\xA4\xB2", u"\u0926\u093E\u0932"},
      {"rupee sign", "\xE2\x82\xB9", u"\u20B9"},
      {"emoji as a surrogate pair", "\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},
      {"last code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf16(c.utf8), c.utf16);
    EXPECT_EQ(toUtf8(c.utf16), c.utf8);
    EXPECT_EQ(utf16Length(c.utf8), c.utf16.size());
  }
}

// A text cut in the middle of an emoji (as a page may cut it) still converts.
TEST(Utf16, ALoneSurrogateBecomesTheReplacementCharacter) {
  // U+FFFD as its three UTF-8 bytes.
  const std::string r = "\xEF\xBF\xBD";
  // In the last case the first high surrogate is replaced alone, and the second must still pair
  // with the low one after it.
  struct Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {"high surrogate at the end", u"Dal \xD83D", "Dal " + r},
      {"low surrogate alone", u"\xDE00x", r + "x"},
      {"a pair the wrong way round", u"\xDE00\xD83D", r + r},
      {"two high surrogates then a low one", u"\xD83D\xD83D\xDE00", r + "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf16, MalformedUtf8ReadsAsTheReplacementCharacter) {
  // E2 82 is a character cut short and reads as one U+FFFD, and FF as another, which makes four
  // units with the two letters. The literal is split because "b" would otherwise be taken as part
  // of the \x escape.
  EXPECT_EQ(toUtf16("a\xE2\x82"
                    "b\xFF"),
            u"a\uFFFDb\uFFFD");
  EXPECT_EQ(utf16Length("a\xE2\x82"
                        "b\xFF"),
            4u);
}

TEST(Utf16, SurrogatesAreRecognisedAndCombined) {
  EXPECT_TRUE(isHighSurrogate(0xD800));
  EXPECT_TRUE(isHighSurrogate(0xDBFF));
  EXPECT_FALSE(isHighSurrogate(0xDC00));
  EXPECT_TRUE(isLowSurrogate(0xDC00));
  EXPECT_TRUE(isLowSurrogate(0xDFFF));
  EXPECT_FALSE(isLowSurrogate(0xE000));
  EXPECT_FALSE(isSurrogate(0xD7FF));
  EXPECT_EQ(fromSurrogatePair(0xD83D, 0xDE00), U'\U0001F600');
  // The highest pair: 0x10000 + (0x3FF << 10) + 0x3FF is 0x10FFFF.
  EXPECT_EQ(fromSurrogatePair(0xDBFF, 0xDFFF), U'\U0010FFFF');
}

}  // namespace
}  // namespace pantrova::text
