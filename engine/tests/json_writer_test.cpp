/*
 * Checks that JsonWriter prints a paise amount as the same text that dump gives for json::rupees
 * of it, over a full small range, seeded random amounts and chosen edges. A short table of fixed
 * texts then pins the format itself, which agreement between two printers cannot do.
 */
#include "json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "json/reader.h"

using namespace pantrova::engine;
using pantrova::engine::json::JsonWriter;

namespace {

std::string moneyText(std::int64_t paise) {
  JsonWriter out;
  out.money(Paise::of(paise));
  return out.written();
}

// The writer prints money from the paise; the answers must read exactly as
// Json::dump prints the same rupees, to the character.
TEST(JsonWriterMoney, SameTextAsJsonDump) {
  const auto expectSame = [](std::int64_t paise) {
    ASSERT_EQ(moneyText(paise), json::rupees(Paise::of(paise)).dump()) << paise << " paise";
  };
  for (std::int64_t p = -250'000; p <= 250'000; ++p) expectSame(p);
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::int64_t> large(-999'999'999'999'999, 999'999'999'999'999);
  for (int i = 0; i < 200'000; ++i) expectSame(large(random));
  // The random range stops one paisa short of this edge on both sides, so the list below covers
  // the edge itself, what lies past it and both limits of std::int64_t.
  constexpr std::int64_t kEdge = 1'000'000'000'000'000;
  for (const std::int64_t p : {kEdge - 1, kEdge, kEdge + 1, -kEdge + 1, -kEdge, -kEdge - 1, kEdge * 9 + 5,
                               std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    expectSame(p);
  }
}

TEST(JsonWriterMoney, ExamplesInRupees) {
  struct Case {
    std::int64_t paise;
    const char* text;
  } cases[] = {{14950, "149.5"}, {5, "0.05"}, {-250, "-2.5"}, {-1, "-0.01"},
               {10000, "100"},   {0, "0"},    {1234567, "12345.67"}};
  for (const auto& c : cases) EXPECT_EQ(moneyText(c.paise), c.text) << c.paise;
}

}  // namespace
