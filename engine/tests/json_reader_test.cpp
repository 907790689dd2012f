// The readers over an input's tape: values, messages, and look-ups in any order.
#include "json/reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "json/json_tape.h"
#include "pantrova/engine/errors.h"

using namespace pantrova::engine;
using namespace pantrova::engine::json;

namespace {

// What a reading gives, or the message it fails with.
std::string outcomeOf(const std::function<std::string()>& read) {
  // The prefix keeps the two error types apart, so a case fixes both the message and the type
  // thrown. An exception of another type is not caught here and fails the test.
  try {
    return read();
  } catch (const InputError& e) {
    return std::string("input: ") + e.what();
  } catch (const RangeError& e) {
    return std::string("range: ") + e.what();
  }
}

using Reading = std::function<std::string(const Reader&)>;

std::string fromTape(const std::string& text, const Reading& read) {
  const auto tape = JsonTape::parse(text);
  if (!tape) return "not JSON";
  // The reader is made inside the guarded call because inputReader itself may throw, as it does
  // for the root [1]. The tape is a local of this function, so the reading returns a string of its
  // own.
  return outcomeOf([&] { return read(inputReader(*tape)); });
}

TEST(ReaderOverTape, ValuesAndMessages) {
  const Reading cartLines = [](const Reader& in) {
    std::string out;
    for (const auto& line : in.object("draft").list("lines")) {
      // Counts are whole thousandths of a unit, so a quantity of 2 prints as x2000 and 0.25 as
      // x250.
      out += line.text("key") + " x" + std::to_string(line.quantity("quantity").count());
      // Prices count hundredths, so 99.5 prints as @9950. A line without openPrice prints no price
      // at all.
      if (auto price = line.optMoney("openPrice")) out += " @" + std::to_string(price->count());
      for (const auto& id : line.textList("modifierIds")) out += " +" + id;
      out += line.flag("isNc", false) ? " nc;" : ";";
    }
    return out;
  };
  // Asked out of the written order, and again: a look-up never depends on the one before.
  const Reading outOfOrder = [](const Reader& in) {
    // With a, b and c set to 1, 2 and 3 and no d, this spells 3121-3. In the repeated-key case the
    // last values win, a being 4 and c being 3, which gives 3424-3.
    return in.text("c") + in.text("a") + in.text("b") + in.text("a") + (in.has("d") ? "d" : "-") + in.text("c");
  };
  struct Case {
    const char* name;
    std::string json;
    Reading read;
    const char* expected;
  } cases[] = {
      {"cart lines",
       R"({"draft": {"lines": [{"key": "k1", "quantity": 2, "modifierIds": ["m1", "m2"]},
                               {"key": "k2", "quantity": 0.25, "openPrice": 99.5, "isNc": true}]}})",
       cartLines, "k1 x2000 +m1 +m2;k2 x250 @9950 nc;"},
      {"members in any order", R"({"a": "1", "b": "2", "c": "3"})", outOfOrder, "3121-3"},
      {"a repeated key keeps its last value", R"({"c": "x", "a": "1", "b": "2", "c": "3", "a": "4"})", outOfOrder,
       "3424-3"},
      {"null is missing", R"({"a": "1", "b": "2", "c": "3", "d": null})", outOfOrder, "3121-3"},
      {"element paths in messages",
       R"({"draft": {"lines": [{"key": "k1", "quantity": 1}, {"key": "k2", "quantity": "2"}]}})", cartLines,
       "input: draft.lines[1].quantity must be a number"},
      {"a list element that is not an object", R"({"draft": {"lines": [{"key": "k1", "quantity": 1}, 7]}})",
       cartLines, "input: draft.lines[1] must be an object"},
      {"missing text", R"({"draft": {"lines": [{"quantity": 1}]}})", cartLines, "input: draft.lines[0].key is missing"},
      {"texts only in a text list", R"({"draft": {"lines": [{"key": "k", "quantity": 1, "modifierIds": ["m", 2]}]}})",
       cartLines, "input: draft.lines[0].modifierIds must hold texts"},
      {"an amount out of range", R"({"draft": {"lines": [{"key": "k", "quantity": 1, "openPrice": 1e300}]}})",
       cartLines, "range: Invalid amount: 1e+300"},
      {"a flag that is not one", R"({"draft": {"lines": [{"key": "k", "quantity": 1, "isNc": 1}]}})", cartLines,
       "input: draft.lines[0].isNc must be true or false"},
      {"escapes and UTF-8 in keys and texts",
       R"({"dr\u0061ft": {"lines": [{"key": "\u20b9 d\u0101l", "quantity": 1}]}})", cartLines, "₹ dāl x1000;"},
      {"the input itself must be an object", R"([1])", cartLines, "input: Input must be a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromTape(c.json, c.read), c.expected);
  }
}

}  // namespace
