#pragma once
// The budget of a slow reader: at most its bytes per second, handed out in
// ticks of a tenth of a second (one byte a tick below 10 per second). Time is
// passed in, so the pace is tested without waiting for it.
#include <algorithm>
#include <chrono>
#include <cstddef>

namespace pantrova::escpos::server {

class ReadPace {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ReadPace(long bytesPerSecond)
      : tick_(bytesPerSecond >= 10 ? std::chrono::milliseconds(100) : std::chrono::milliseconds(1000 / bytesPerSecond)),
        perTick_(bytesPerSecond >= 10 ? static_cast<std::size_t>(bytesPerSecond / 10) : 1) {}

  // How long to wait at `now` before the next byte may be taken.
  [[nodiscard]] Clock::duration waitAt(Clock::time_point now) const {
    return budget_ > 0 || now >= nextTick_ ? Clock::duration::zero() : nextTick_ - now;
  }
  // How many bytes may be taken at `now`; a spent tick is renewed once its time is up.
  std::size_t allowanceAt(Clock::time_point now) {
    if (budget_ == 0 && now >= nextTick_) {
      budget_ = perTick_;
      nextTick_ = now + tick_;
    }
    return budget_;
  }
  void took(std::size_t bytes) { budget_ -= std::min(bytes, budget_); }

 private:
  Clock::duration tick_;
  std::size_t perTick_;
  std::size_t budget_ = 0;
  Clock::time_point nextTick_{};  // the first tick is at once
};

}  // namespace pantrova::escpos::server
