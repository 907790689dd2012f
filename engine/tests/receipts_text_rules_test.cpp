/*
 * Pins down the three rules that break receipt text into lines: wrapText for running text,
 * pairLines for a left and a right text on one line, and itemTableLines for a name beside columns
 * of cells. Tables of cases give exact lines for ASCII input, and a later test swaps in accented
 * letters to show that widths don't depend on bytes. Width is counted in UTF-16 units, which the
 * last test makes visible by cutting through an emoji.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pantrova/engine/receipts/text_rules.h"

using namespace pantrova::engine::receipts;

namespace {

using Lines = std::vector<std::string>;

// Keeps long runs of padding countable in the expected lines.
std::string spaces(std::size_t n) { return std::string(n, ' '); }

// A word moves down when it and its space no longer fit, and only a word longer than the width is
// cut. Leading spaces are repeated on the following lines while they take less than half the
// width: at width 20 an indent of 9 stays and one of 10 goes. In the hanging indent case the
// second line is 3 spaces plus 17 characters, an exact fit.
TEST(WrapRule, FillsLinesGreedilyAndCutsLongWords) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    Lines lines;
  } cases[] = {
      {"empty text", "", 10, {""}},
      {"only spaces", "     ", 10, {""}},
      {"dish name at the name column", "Paneer Butter Masala Full", 18, {"Paneer Butter", "Masala Full"}},
      {"exact fit", "abc def", 7, {"abc def"}},
      {"one over", "abc def", 6, {"abc", "def"}},
      {"word as long as the width", "ab cdefgh", 6, {"ab", "cdefgh"}},
      {"25-character word", "ABCDEFGHIJKLMNOPQRSTUVWXY", 18, {"ABCDEFGHIJKLMNOPQR", "STUVWXY"}},
      {"long word closes the current line",
       "ab ABCDEFGHIJKLMNOPQRSTUVWXY",
       18,
       {"ab", "ABCDEFGHIJKLMNOPQR", "STUVWXY"}},
      {"the cut's rest takes the next word",
       "ABCDEFGHIJKLMNOPQRSTUVWXY z",
       18,
       {"ABCDEFGHIJKLMNOPQR", "STUVWXY z"}},
      {"runs of white space and control characters at the ends",
       "\x01\t Dal \n\n  Makhani \x1f",
       20,
       {"Dal Makhani"}},
      {"hanging indent",
       "   - Paneer Tikka Masala Half Plate",
       20,
       {"   - Paneer Tikka", "   Masala Half Plate"}},
      {"indent of half the width is trimmed", spaces(10) + "ten", 20, {"ten"}},
      {"indent just under half", spaces(9) + "nine nine", 20, {spaces(9) + "nine nine"}},
      {"width counts characters, not bytes",
       "\u20B9\u20B9\u20B9 \u20B9\u20B9",
       6,
       {"\u20B9\u20B9\u20B9 \u20B9\u20B9"}},
      {"width counts characters, one over",
       "\u20B9\u20B9\u20B9 \u20B9\u20B9",
       5,
       {"\u20B9\u20B9\u20B9", "\u20B9\u20B9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapText(c.text, c.width), c.lines);
  }
}

// The left text gets the width less the right text and one space. With 32 and -150.00 that is 24,
// just enough for "Discount (Happy hour for". A left word that exceeds this room but fits the full
// width sends the right text to its own line: ZOMATO-PREPAID-ONLINE-PAY has 25 characters against
// a room of 22. A word longer than the full width is cut at the room instead, here 27. Right text
// is never cut in these cases, even when it is wider than the line.
TEST(PairRule, PutsTheRightTextAtTheRightEdge) {
  struct Case {
    const char* name;
    std::string left, right;
    int width;
    Lines lines;
  } cases[] = {
      {"subtotal", "Subtotal", "1,234.00", 32, {"Subtotal" + spaces(16) + "1,234.00"}},
      {"left wraps at the room",
       "Discount (Happy hour for regulars)",
       "-150.00",
       32,
       {"Discount (Happy hour for", "regulars)" + spaces(16) + "-150.00"}},
      {"a word longer than the room sends the right text to its own line",
       "Paid by ZOMATO-PREPAID-ONLINE-PAY",
       "12,345.00",
       32,
       {"Paid by", "ZOMATO-PREPAID-ONLINE-PAY", spaces(23) + "12,345.00"}},
      {"a word longer than the width is cut at the room",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
       "9.00",
       32,
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "123456789" + spaces(19) + "9.00"}},
      {"large total on 58 mm", "TOTAL", "Rs 1,234.00", 16, {"TOTAL", spaces(5) + "Rs 1,234.00"}},
      {"large total on 80 mm", "TOTAL", "Rs 1,234.00", 24, {"TOTAL" + spaces(8) + "Rs 1,234.00"}},
      {"right text wider than the line",
       "TOTAL",
       "Rs 1,23,45,67,890.00",
       16,
       {"TOTAL", "Rs 1,23,45,67,890.00"}},
      {"nothing on the left", "", "25-12-2024 21:05", 32, {spaces(16) + "25-12-2024 21:05"}},
      {"nothing on the right", "Bill No: A/12", "", 32, {"Bill No: A/12" + spaces(19)}},
      {"at least one space between", "Round off", "-0.20", 15, {"Round off -0.20"}},
      {"indented left keeps its indent", "  Discount", "-10.00", 32, {"  Discount" + spaces(16) + "-10.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pairLines(c.left, c.right, c.width), c.lines);
  }
}

// The name column is the width less the cell columns, and its last character stays free as a gap:
// 48 - 26 = 22, so names wrap at 21.
TEST(ItemTableRule, WrapsTheNameAndPutsCellsOnTheFirstRow) {
  // Widths of the cell columns, including the space before a cell: two cells for 32 characters,
  // three for 48.
  const std::vector<int> narrow{4, 9}, wide{5, 10, 11};
  struct Case {
    const char* name;
    std::string itemName;
    int width;
    Lines cells;
    std::vector<int> columns;
    // A cell too wide for its column keeps its text and one space before it, so the Thali row
    // grows to 52 characters. At width 10 the columns need 13, so the name column falls back to 4
    // and the name wraps at 3.
    Lines lines;
  } cases[] = {
      {"dish on 32 characters",
       "Paneer Butter Masala Full",
       32,
       {"1", "350.00"},
       narrow,
       {"Paneer Butter" + spaces(9) + "1" + spaces(3) + "350.00", "Masala Full"}},
      {"header on 32 characters",
       "Item",
       32,
       {"Qty", "Amount"},
       narrow,
       {"Item" + spaces(16) + "Qty   Amount"}},
      {"header on 48 characters",
       "Item",
       48,
       {"Qty", "Rate", "Amount"},
       wide,
       {"Item" + spaces(20) + "Qty" + spaces(6) + "Rate" + spaces(5) + "Amount"}},
      {"name wraps at 21 on 48 characters",
       "Chicken Tikka Butter Masala",
       48,
       {"2", "420.00", "840.00"},
       wide,
       {"Chicken Tikka Butter" + spaces(6) + "2" + spaces(4) + "420.00" + spaces(5) + "840.00", "Masala"}},
      {"a cell that fills its column gets one space",
       "Thali",
       48,
       {"12.5", "1,23,456.00", "15,43,200.00"},
       wide,
       {"Thali" + spaces(17) + " 12.5 1,23,456.00 15,43,200.00"}},
      {"name column never below 4",
       "Idli Vada",
       10,
       {"2", "90.00"},
       narrow,
       {"Idl" + spaces(4) + "2" + spaces(4) + "90.00", "i", "Vad", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(itemTableLines(c.itemName, c.width, c.cells, c.columns), c.lines);
  }
}

// Plain ASCII text takes a shorter road through the rules than other text;
// both must count the same. "á" is one UTF-16 unit like "a", so swapping it
// in must give the same lines with the same swap.
std::string accented(std::string text) {
  // Only the lower-case a is swapped, and each swap adds a byte in UTF-8 but no UTF-16 unit. A
  // rule that counted bytes would therefore wrap earlier.
  std::string out;
  for (char c : text) out += c == 'a' ? std::string("\u00E1") : std::string(1, c);
  return out;
}

// Works on its own copy and calls the string overload for each line, leaving the cells passed to
// it unchanged.
Lines accented(Lines lines) {
  for (auto& line : lines) line = accented(line);
  return lines;
}

TEST(TextRules, CountNonAsciiTextAsTheyCountAscii) {
  const std::string texts[] = {"Paneer Butter Masala Full", "   - Paneer Tikka Masala Half Plate",
                               "ab ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh", "  Dal   Makhani  ", "Dal  Makhani Fry", "Masala Dosa",
                               "Paid by ZOMATO-PREPAID-ONLINE-PAY-app"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // At width 5 the price of 8 characters is wider than the line, so the overflow path is
    // compared too.
    for (int width : {5, 18, 21, 32}) {
      EXPECT_EQ(wrapText(accented(text), width), accented(wrapText(text, width)));
      // The price holds no letter a, so accenting the finished lines changes only the left text.
      EXPECT_EQ(pairLines(accented(text), "1,234.50", width), accented(pairLines(text, "1,234.50", width)));
    }
    // Rate holds an a, so the padding of a non-ASCII cell is checked along with the name.
    const Lines cells{"2", "Rate", "Amount"};
    const std::vector<int> columns{5, 10, 11};
    EXPECT_EQ(itemTableLines(accented(text), 48, accented(cells), columns),
              accented(itemTableLines(text, 48, cells, columns)));
  }
}

TEST(TextRules, CutThroughACharacterBeyond16BitsLeavesReplacementCharacters) {
  // Each emoji is two UTF-16 units, so a cut at 3 units splits the second one.
  EXPECT_EQ(wrapText("\U0001F600\U0001F600\U0001F600", 3),
            (Lines{"\U0001F600\uFFFD", "\uFFFD\U0001F600"}));
}

}  // namespace
