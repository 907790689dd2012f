/*
 * Checks the base64 decoder of the print commands through two tables: texts that must decode to
 * given bytes, and texts that must be refused with an exact reason. Outer white space is ignored,
 * while white space inside the text is a fault. Each row runs under its own trace, so a failure
 * names its case.
 */
#include "print_data.h"

#include <gtest/gtest.h>

namespace {

using pantrova::printing::internal::DataFault;
using pantrova::printing::internal::decodePrintData;

TEST(PrintData, DecodesStandardBase64IgnoringOuterWhiteSpace) {
  const struct {
    const char* name;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"no padding", "QUJD", "ABC"},
      {"two padding", "QQ==", "A"},
      {"one padding", "QUI=", "AB"},
      {"both alphabet extras", "+/+/", "\xfb\xff\xbf"},
      {"leading space, trailing line break", " QUJD\r\n", "ABC"},
      {"tabs around", "\tQUI=\t", "AB"},
      {"empty", "", ""},
      {"only white space", " \n ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePrintData(c.text);
    // The reason is read only if the assertion fails, when the variant does hold a DataFault.
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << std::get<DataFault>(decoded).reason;
    EXPECT_EQ(std::get<std::string>(decoded), c.bytes);
  }
}

// Offsets count from the start of the untrimmed text, but the length is taken after trimming: " Q
// " has length 1. Padding faults win over length faults, so "QQ===" is reported at offset 2
// although its 5 characters are no multiple of 4 either.
TEST(PrintData, ExplainsTheFirstFault) {
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"line break in the middle", "QUJD\nREVG", "invalid character at offset 4"},
      {"space in the middle", "QU JD", "invalid character at offset 2"},
      {"offset counts leading white space", "  QU*D", "invalid character at offset 4"},
      {"URL-safe alphabet", "QU-_", "invalid character at offset 2"},
      {"padding before the end", "QU=D", "misplaced padding at offset 2"},
      {"three padding characters", "QQ===", "misplaced padding at offset 2"},
      {"only padding", "====", "misplaced padding at offset 0"},
      {"missing padding", "QUJDRA", "length 6 is not a multiple of 4"},
      {"one character", " Q ", "length 1 is not a multiple of 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePrintData(c.text);
    ASSERT_TRUE(std::holds_alternative<DataFault>(decoded));
    EXPECT_EQ(std::get<DataFault>(decoded).reason, c.reason);
  }
}

}  // namespace
