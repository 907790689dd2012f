/*
 * Supplies the hub's wall and monotonic time from the system clocks, and formats wall milliseconds
 * as UTC text.
 */
#include <chrono>
#include <cstdio>

#include "pantrova/hub/hub_clock.h"

namespace pantrova::hub {
namespace {

class SystemHubClock final : public HubClock {
 public:
  std::int64_t wallMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  // Unaffected by changes to the system time, so deadlines and device ages measured with it hold.
  std::chrono::steady_clock::time_point monotonic() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const HubClock& systemHubClock() {
  // Built once, on first use, even with several threads calling; its static lifetime keeps the
  // references held by HubStore and HubServer valid.
  static const SystemHubClock clock;
  return clock;
}

std::string formatUtcMillis(std::int64_t epochMs) {
  using namespace std::chrono;
  // floor keeps the millisecond part in 0..999 also before 1970
  const sys_time<milliseconds> instant{milliseconds{epochMs}};
  // For -1 this gives 1969-12-31, leaving 86399999 ms, printed as 23:59:59.999.
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{instant - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

}  // namespace pantrova::hub
