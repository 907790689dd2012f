// When a running table turns FOOD_DELAYED.
#include "order_records/food_delay.h"

#include <gtest/gtest.h>

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const kernel::TimePoint kNow = *kernel::parseIsoTime("2026-03-11T13:00:00.000Z");

json orderWithKot(const std::string& firedAt, const std::string& status, const std::string& kind = "ORDER") {
  return {{"kots", {{{"id", "kot-1"}, {"kind", kind}, {"status", status}, {"firedAt", firedAt}}}}};
}

TEST(FoodDelay, AKitchenTicketWaitingPastTheLimit) {
  struct Case {
    const char* name;
    json order;
    bool delayed;
  };
  const Case cases[] = {
      {"queued 21 minutes", orderWithKot("2026-03-11T12:39:00.000Z", "QUEUED"), true},
      {"preparing 21 minutes", orderWithKot("2026-03-11T12:39:00.000Z", "PREPARING"), true},
      {"queued exactly 20 minutes", orderWithKot("2026-03-11T12:40:00.000Z", "QUEUED"), false},
      {"served long ago", orderWithKot("2026-03-11T11:00:00.000Z", "SERVED"), false},
      {"ready long ago", orderWithKot("2026-03-11T11:00:00.000Z", "READY"), false},
      {"old cancellation slip", orderWithKot("2026-03-11T11:00:00.000Z", "QUEUED", "CANCELLATION"), false},
      {"no KOT", json::object(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasKotPastLimit(c.order, kNow, 20min), c.delayed);
  }
}

TEST(FoodDelay, TheOutletsOwnLimitWinsOverTheServices) {
  EXPECT_EQ(kitchenTimeLimit({{"outlet", {{"settings", {{"kotDelayMinutes", 12}}}}}}), 12min);
  EXPECT_EQ(kitchenTimeLimit({{"outlet", {{"settings", {{"kotDelayMinutes", 0}}}}}}), 25min);
  EXPECT_EQ(kitchenTimeLimit({{"outlet", json::object()}}), 25min);
}

}  // namespace
}  // namespace pantrova::cloud::floor
