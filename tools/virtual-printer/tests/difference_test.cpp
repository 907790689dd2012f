/*
 * Compares two jobs and checks the explanation given: nothing for equal jobs, a unified diff when
 * the previews differ, and a byte offset when only the bytes do. Most jobs are plain text lines,
 * which appear in the diff as left-aligned preview lines.
 */
#include <gtest/gtest.h>

#include "escpos_bytes.h"
#include "pantrova/escpos/decoder.h"

using namespace pantrova::escpos;
using namespace escpos_bytes;

namespace {
std::string lines(std::initializer_list<const char*> texts) {
  std::string job;
  for (const char* text : texts) job += std::string(text) + "\n";
  return job;
}
}  // namespace

TEST(DescribeDifference, ShowsChangedLinesWithTheirContext) {
  struct Case {
    const char* name;
    std::string expected, actual, diff;
  };
  const Case cases[] = {
      {"same job", lines({"a", "b"}), lines({"a", "b"}), ""},
      {"one line changed", lines({"a", "b", "c", "d", "e", "f", "g", "h"}),
       lines({"a", "b", "c", "D", "e", "f", "g", "h"}),
       "--- expected\n+++ actual\n@@ -2,5 +2,5 @@\n [left] b\n [left] c\n-[left] d\n+[left] D\n [left] e\n [left] f\n"},
      {"changes far apart make two hunks", lines({"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
       lines({"A", "b", "c", "d", "e", "f", "g", "h", "I"}),
       "--- expected\n+++ actual\n@@ -1,3 +1,3 @@\n-[left] a\n+[left] A\n [left] b\n [left] c\n"
       "@@ -7,3 +7,3 @@\n [left] g\n [left] h\n-[left] i\n+[left] I\n"},
      {"changes close together share a hunk", lines({"a", "b", "c", "d", "e", "f"}),
       lines({"A", "b", "c", "d", "E", "f"}),
       "--- expected\n+++ actual\n@@ -1,6 +1,6 @@\n-[left] a\n+[left] A\n [left] b\n [left] c\n [left] d\n"
       "-[left] e\n+[left] E\n [left] f\n"},
      {"an added line and a changed command", lines({"a", "b"}) + ESC + "d\x04",
       lines({"a", "x", "b"}) + ESC + "d\x03",
       "--- expected\n+++ actual\n@@ -1,3 +1,4 @@\n [left] a\n+[left] x\n [left] b\n-[feed 4]\n+[feed 3]\n"},
      {"only image bits differ", raster(1, 2, "\x81\x18"), raster(1, 2, "\x81\x19"),
       "previews are equal but the bytes differ from offset 9 (expected 10 bytes, actual 10 bytes)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeDifference(c.expected, c.actual), c.diff);
  }
}
