// The engine's JSON tape against the JSON library's parser: the same values,
// value types and numbers to the bit, and the same documents refused, but for
// lone surrogate escapes, which the engine reads as U+FFFD and the library refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "json/json_tape.h"

using pantrova::engine::json::JsonKind;
using pantrova::engine::json::JsonTape;
using pantrova::engine::json::kMaxJsonDepth;

namespace {

using LibraryJson = nlohmann::json;

// The tape read back as the library's tree, a later duplicate key replacing
// an earlier one as the library's parser does.
LibraryJson treeOf(const JsonTape& tape, JsonTape::Index i) {
  const auto& node = tape[i];
  switch (node.kind) {
    case JsonKind::Null: return LibraryJson(nullptr);
    case JsonKind::False: return LibraryJson(false);
    case JsonKind::True: return LibraryJson(true);
    case JsonKind::Unsigned: return LibraryJson(static_cast<LibraryJson::number_unsigned_t>(node.unsignedValue));
    case JsonKind::Integer: return LibraryJson(static_cast<LibraryJson::number_integer_t>(node.integerValue));
    case JsonKind::Float: return LibraryJson(static_cast<LibraryJson::number_float_t>(node.floatValue));
    case JsonKind::String: return LibraryJson(std::string(tape.text(i)));
    case JsonKind::Object: {
      LibraryJson object = LibraryJson::object();
      for (JsonTape::Index k = i + 1; k < node.end; k = tape.next(k + 1)) object[std::string(tape.text(k))] = treeOf(tape, k + 1);
      return object;
    }
    case JsonKind::Array: {
      LibraryJson array = LibraryJson::array();
      for (JsonTape::Index k = i + 1; k < node.end; k = tape.next(k)) array.push_back(treeOf(tape, k));
      return array;
    }
  }
  return LibraryJson();
}

std::optional<LibraryJson> parseJson(const std::string& text) {
  const std::optional<JsonTape> tape = JsonTape::parse(text);
  if (!tape) return std::nullopt;
  return treeOf(*tape, JsonTape::root());
}

// Empty when the trees are alike; else where they first differ.
std::string difference(const LibraryJson& mine, const LibraryJson& theirs, const std::string& at = "$") {
  if (mine.type() != theirs.type()) return at + ": type " + mine.type_name() + " vs " + theirs.type_name();
  if (mine.is_number_float()) {
    const auto a = std::bit_cast<std::uint64_t>(mine.get<double>());
    const auto b = std::bit_cast<std::uint64_t>(theirs.get<double>());
    return a == b ? "" : at + ": " + mine.dump() + " vs " + theirs.dump();
  }
  if (mine.is_array() || mine.is_object()) {
    if (mine.size() != theirs.size()) return at + ": size " + std::to_string(mine.size());
    auto b = theirs.begin();
    for (auto a = mine.begin(); a != mine.end(); ++a, ++b) {
      const std::string key = mine.is_object() ? a.key() : std::to_string(std::distance(mine.begin(), a));
      if (mine.is_object() && a.key() != b.key()) return at + ": key " + a.key() + " vs " + b.key();
      if (auto d = difference(*a, *b, at + "." + key); !d.empty()) return d;
    }
    return "";
  }
  return mine == theirs ? "" : at + ": " + mine.dump() + " vs " + theirs.dump();
}

// The UTF-16 unit of the four hex digits at text[at], or -1.
long unitAt(const std::string& text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  for (std::size_t i = at; i < at + 4; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return -1;
  }
  return std::strtol(text.substr(at, 4).c_str(), nullptr, 16);
}

// The text as LibraryJson::parse must be given it to read what the engine reads:
// each lone surrogate escape written as \ufffd, everything else as it is.
std::string withLoneSurrogatesReplaced(const std::string& text) {
  const auto isHigh = [](long unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto isLow = [](long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const long unit = i + 1 < text.size() && text[i + 1] == 'u' ? unitAt(text, i + 2) : -1;
    const bool pair = isHigh(unit) && i + 8 <= text.size() && text.compare(i + 6, 2, "\\u") == 0 &&
                      isLow(unitAt(text, i + 8));
    const std::size_t length = unit < 0 ? 2 : pair ? 12 : 6;
    const bool lone = !pair && (isHigh(unit) || isLow(unit));
    out += lone ? std::string("\\ufffd") : text.substr(i, length);
    i += length - 1;
  }
  return out;
}

// Both accept the text with the same tree, or both refuse it; and the tree
// writes out as the library's own std::map-based one does.
void expectSameAsJsonParse(const std::string& text) {
  SCOPED_TRACE(text);
  const auto mine = parseJson(text);
  const std::string reference = withLoneSurrogatesReplaced(text);
  const LibraryJson theirs = LibraryJson::parse(reference, nullptr, false);
  ASSERT_EQ(mine.has_value(), !theirs.is_discarded());
  if (mine) {
    EXPECT_EQ(difference(*mine, theirs), "");
  }
}

TEST(JsonTape, NumbersMatchJsonParseToTheBit) {
  const char* numbers[] = {
      "0", "-0", "0.0", "-0.0", "0.1", "149.5", "0.30000000000000004", "1e21", "1E+2", "2.5e-3", "-7.25E2",
      "123456789012345678", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
      "-9223372036854775809", "123456789012345678901234567890", "9007199254740993.0", "9007199254740992.5",
      "1.7976931348623157e308", "4.9e-324", "2.2250738585072011e-308", "1e-400", "0e99999", "1e22", "1e23",
      "12345678901234567890.5e-3", "0.000000000000000000000001", "100000000000000000000000e-2"};
  for (const char* number : numbers) {
    expectSameAsJsonParse(number);
    expectSameAsJsonParse(std::string("[") + number + "]");
  }
}

// Random decimals of every length and scale, through both the exact and the strtod paths.
TEST(JsonTape, RandomDecimalsMatchJsonParse) {
  std::mt19937_64 random(20261222);
  const auto digits = [&](int count, bool leadingZeroAllowed) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += static_cast<char>('0' + (i == 0 && !leadingZeroAllowed ? 1 + random() % 9 : random() % 10));
    return text;
  };
  for (int i = 0; i < 20'000; ++i) {
    const int integerDigits = 1 + static_cast<int>(random() % 20);
    std::string text = (random() % 2 ? "-" : "") + (random() % 4 == 0 ? "0" : digits(integerDigits, false));
    if (random() % 3) text += "." + digits(1 + static_cast<int>(random() % 20), true);
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    expectSameAsJsonParse(text);
  }
}

TEST(JsonTape, StringsAndStructuresMatchJsonParse) {
  const char* documents[] = {
      R"("plain")", R"("")", R"("\"\\\/\b\f\n\r\t")", R"("\u00e9\u20AC")", R"("\ud83d\ude00 smile")",
      R"("nul \u0000 inside")", "\"₹ 50 — दाल मखनी 😀\"", R"({})", R"([])", R"([[], {}, [{}]])",
      R"({"b": 1, "a": [true, false, null], "c": {"d": "e"}})", R"({"a": 1, "b": 2, "a": 3})",
      " \t\r\n {\"spaced\" : [ 1 , 2 ] } \n", "\xEF\xBB\xBF{\"bom\": true}", "true", "null", "-12",
      R"({"lines": [{"key": "line-01", "quantity": 0.875, "modifierIds": ["m-cheese"]}]})"};
  for (const char* document : documents) expectSameAsJsonParse(document);
}

TEST(JsonTape, RefusesWhatJsonParseRefuses) {
  const char* invalid[] = {
      "", " ", "{", "}", "[1,]", R"({"a":1,})", R"({"a" 1})", "{1:2}", "[1 2]", "01", "-", "1.", ".5", "+1",
      "1e", "1e+", "-a", "tru", "nul", "NaN", "Infinity", "1e400", "-1e400", "{} {}", "[1] x", "/* c */ 1",
      R"("abc)", R"("\x")", R"("\u12")", R"("\u12G4")", R"("\ud800\u12G4")", R"("\ud800\x")",
      "\"tab\tinside\"", "\"\xC0\xAF\"", "\"\xC1\x81\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\xEF\xBB{}", "\xEF{}",
      " \xEF\xBB\xBF{}"};
  for (const char* text : invalid) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(LibraryJson::parse(text, nullptr, false).is_discarded());
    EXPECT_FALSE(parseJson(text).has_value());
  }
}

// A text cut in the middle of an emoji (a page's string may be) is read, not
// refused: each surrogate without its partner stands for U+FFFD.
TEST(JsonTape, LoneSurrogatesReadAsTheReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    const char* json;
    std::string text;
  } cases[] = {
      {R"("\ud800")", r},
      {R"("\udc00")", r},
      {R"("Paneer \ud83d")", "Paneer " + r},
      {R"("\ud800\u0041")", r + "A"},
      {R"("\ude00\ud83d")", r + r},
      {R"("\ud83d\ud83d\ude00")", r + "\xF0\x9F\x98\x80"},
      {R"("\ud83d\n")", r + "\n"},
      {R"("\ud83d\\ude00")", r + "\\ude00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto read = parseJson(c.json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->get<std::string>(), c.text);
    expectSameAsJsonParse(c.json);
  }
  // The same inside a document, beside other members.
  const auto order = parseJson(R"({"name": "Dal \ud83d", "qty": 2})");
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(order->at("name").get<std::string>(), "Dal " + r);
  EXPECT_EQ(order->at("qty").get<int>(), 2);
}

// Random bytes inside a string: the same UTF-8 and escapes accepted, the same text kept.
TEST(JsonTape, RandomStringBytesMatchJsonParse) {
  std::mt19937 random(7);
  const std::string pieces[] = {"a", " ", "\\", "\"", "u", "d8", "3d", "dc", "0", "\\u", "\x7F", "\x80",
                                "\xBF", "\xC2", "\xDF", "\xE0", "\xA0", "\xED", "\x9F", "\xF0", "\x90",
                                "\xF4", "\x8F", "\xFF", "\x01", "n", "/"};
  for (int i = 0; i < 20'000; ++i) {
    std::string text = "\"";
    for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) text += pieces[random() % std::size(pieces)];
    expectSameAsJsonParse(text + "\"");
  }
}

// Long plain runs are passed a word at a time: a byte that needs a look must
// be seen wherever in the word it falls.
TEST(JsonTape, SpecialBytesAnywhereInALongStringMatchJsonParse) {
  const std::string specials[] = {"\\n", "\\u00e9", "\"", "\x01", "\x1F", "\x7F", "\xC3\xA9", "\xE2\x82\xB9", "\x80", " "};
  const std::string plain = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (const auto& special : specials) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      expectSameAsJsonParse("\"" + plain.substr(0, at) + special + plain.substr(at) + "\"");
    }
  }
}

TEST(JsonTape, NestingDeeperThanTheLimitIsRefused) {
  const auto nested = [](int depth, const char* open, const char* inner, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth, "[", "1", "]")).has_value());
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth - 1, "{\"a\":", "{}", "}")).has_value());
  EXPECT_FALSE(parseJson(nested(kMaxJsonDepth + 1, "[", "1", "]")).has_value());
  EXPECT_FALSE(parseJson(nested(kMaxJsonDepth, "{\"a\":", "{}", "}")).has_value());
  EXPECT_FALSE(parseJson(nested(100'000, "[", "", "]")).has_value());
}

}  // namespace
