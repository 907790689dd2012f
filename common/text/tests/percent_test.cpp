/*
 * Runs percentDecode over good and bad escapes under both readings of the plus sign.
 */
#include "pantrova/text/percent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pantrova::text {
namespace {

TEST(PercentDecode, EscapesAndThePlusSign) {
  // "a+b%2Bc" shows that an escaped plus stays a plus even where a raw one is a space. "%%41" is
  // refused whole: the second "%" is no hex digit, and decoding does not start again from it.
  struct Case {
    const char* text;
    PlusSign plus;
    std::optional<std::string> decoded;
  } cases[] = {
      {"/assets/app.js", PlusSign::AsIs, "/assets/app.js"},
      {"/a%20b", PlusSign::AsIs, "/a b"},
      {"%e0%A4%a6al", PlusSign::AsIs,
       "\xE0\xA4\xA6"
       "al"},
      {"a+b", PlusSign::AsIs, "a+b"},
      {"a+b%2Bc", PlusSign::Space, "a b+c"},
      {"%25", PlusSign::AsIs, "%"},
      {"", PlusSign::AsIs, ""},
      {"%", PlusSign::AsIs, std::nullopt},
      {"ab%2", PlusSign::AsIs, std::nullopt},
      {"%2G", PlusSign::AsIs, std::nullopt},
      {"%G2", PlusSign::AsIs, std::nullopt},
      {"a%00b", PlusSign::AsIs, std::nullopt},
      {"%%41", PlusSign::AsIs, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(percentDecode(c.text, c.plus), c.decoded);
  }
  // The length is given so that the text does not end at its NUL.
  EXPECT_EQ(percentDecode(std::string("a\0b", 3)), std::nullopt);
}

}  // namespace
}  // namespace pantrova::text
