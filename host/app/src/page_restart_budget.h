#pragma once
// How often the counter's page may be brought back after its page process
// ended before the host stops trying: a page that keeps crashing would
// otherwise flash forever instead of telling the cashier.
#include <chrono>
#include <deque>

namespace pantrova::host {

inline constexpr unsigned kPageRestartLimit = 3;
inline constexpr std::chrono::seconds kPageRestartWindow{60};

class PageRestartBudget {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts one end of the page process at `now`; true while a reload is
  // still allowed (fewer than the limit within the window).
  bool allowReload(Clock::time_point now) {
    while (!ends_.empty() && now - ends_.front() >= kPageRestartWindow) ends_.pop_front();
    ends_.push_back(now);
    return ends_.size() < kPageRestartLimit;
  }

 private:
  std::deque<Clock::time_point> ends_;
};

}  // namespace pantrova::host
