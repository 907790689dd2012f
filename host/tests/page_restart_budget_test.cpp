/*
 * Checks when a page that keeps ending is reloaded and when the host gives up, using made-up times
 * instead of waiting.
 */
#include "page_restart_budget.h"

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using namespace std::chrono_literals;

TEST(PageRestartBudget, ReloadsUntilTooManyEndsInTheWindow) {
  const auto start = PageRestartBudget::Clock::time_point{} + 1h;
  const struct {
    const char* name;
    std::vector<std::chrono::seconds> ends;  // after start
    std::vector<bool> reloads;
  } cases[] = {
      {"one crash", {0s}, {true}},
      {"the third within a minute gives up", {0s, 10s, 59s}, {true, true, false}},
      {"spread out, every one reloads", {0s, 40s, 80s, 120s, 160s}, {true, true, true, true, true}},
      {"a crash loop after a quiet hour", {0s, 3600s, 3601s, 3602s}, {true, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRestartBudget budget;
    std::vector<bool> reloads;
    for (const auto end : c.ends) reloads.push_back(budget.allowReload(start + end));
    EXPECT_EQ(reloads, c.reloads);
  }
}

}  // namespace
}  // namespace pantrova::host
