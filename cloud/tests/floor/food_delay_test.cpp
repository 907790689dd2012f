// When a running table turns FOOD_DELAYED.
#include "order_records/food_delay.h"

#include <gtest/gtest.h>

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The fixed "now" of the cases below. With their 20 minute limit, a ticket fired at 12:40:00 sits
// exactly on the boundary, and one fired at 12:39:00 is a minute past it.
const kernel::TimePoint kNow = *kernel::parseIsoTime("2026-03-11T13:00:00.000Z");

// An order holding a single KOT. The default kind is an ordinary kitchen ticket; the slip cases
// pass "CANCELLATION" with status QUEUED, so only the kind can keep them from counting.
json orderWithKot(const std::string& firedAt, const std::string& status, const std::string& kind = "ORDER") {
  return {{"kots", {{{"id", "kot-1"}, {"kind", kind}, {"status", status}, {"firedAt", firedAt}}}}};
}

TEST(FoodDelay, AKitchenTicketWaitingPastTheLimit) {
  struct Case {
    const char* name;
    json order;
    bool delayed;
  };
  // Lateness is strict: 21 minutes counts, exactly 20 does not. Age alone is not enough either, as
  // tickets two hours old stay quiet once READY or SERVED.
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
  // Zero counts as not set, so 0 falls back to the service's 25 minutes just as a missing setting
  // falls back to 90 seconds.
  EXPECT_EQ(kitchenTimeLimit({{"outlet", {{"settings", {{"kotDelayMinutes", 12}}}}}}, 25min), 12min);
  EXPECT_EQ(kitchenTimeLimit({{"outlet", {{"settings", {{"kotDelayMinutes", 0}}}}}}, 25min), 25min);
  EXPECT_EQ(kitchenTimeLimit({{"outlet", json::object()}}, 90s), 90s);
}

// The moment the service wakes for: the earliest waiting ticket not yet past
// the limit; exactly at the limit a ticket is not late yet.
TEST(FoodDelay, TheNextTicketToReachTheLimit) {
  const auto at = [](const char* time) { return *kernel::parseIsoTime(time); };
  // At 13:00 the answer is kot-2's 12:45 + 20 min = 13:05, ahead of kot-1's 13:10 although kot-1
  // is listed first. Served kot-3 would give 13:02 if it counted. None of the three has a "kind",
  // and the two waiting ones still count.
  const json twoWaiting = {{"kots",
                            {{{"id", "kot-1"}, {"status", "QUEUED"}, {"firedAt", "2026-03-11T12:50:00.000Z"}},
                             {{"id", "kot-2"}, {"status", "PREPARING"}, {"firedAt", "2026-03-11T12:45:00.000Z"}},
                             {{"id", "kot-3"}, {"status", "SERVED"}, {"firedAt", "2026-03-11T12:42:00.000Z"}}}}};
  struct Case {
    const char* name;
    json order;
    std::optional<kernel::TimePoint> next;
  };
  // A ticket at the limit yields kNow itself, while one already past it yields nothing.
  const Case cases[] = {
      {"the older waiting ticket first", twoWaiting, at("2026-03-11T13:05:00.000Z")},
      {"one fired exactly the limit ago", orderWithKot("2026-03-11T12:40:00.000Z", "QUEUED"), kNow},
      {"one already late", orderWithKot("2026-03-11T12:39:00.000Z", "QUEUED"), std::nullopt},
      {"served", orderWithKot("2026-03-11T12:55:00.000Z", "SERVED"), std::nullopt},
      {"a cancellation slip", orderWithKot("2026-03-11T12:55:00.000Z", "QUEUED", "CANCELLATION"), std::nullopt},
      {"no KOT", json::object(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextKotLimit(c.order, kNow, 20min), c.next);
  }
  // Once the older one is late, the newer one is next.
  EXPECT_EQ(nextKotLimit(twoWaiting, at("2026-03-11T13:06:00.000Z"), 20min), at("2026-03-11T13:10:00.000Z"));
}

}  // namespace
}  // namespace pantrova::cloud::floor
