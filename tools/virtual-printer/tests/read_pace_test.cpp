// The slow reader's pace on a clock the test moves: a reader that takes all it
// may, whenever it may, needs exactly the ticks its rate allows.
#include "read_pace.h"

#include <gtest/gtest.h>

namespace pantrova::escpos::server {
namespace {

using std::chrono::milliseconds;

// How long a greedy reader needs for `bytes` at the pace; each read takes at most `chunk`.
milliseconds timeToRead(long bytesPerSecond, std::size_t bytes, std::size_t chunk) {
  ReadPace pace(bytesPerSecond);
  ReadPace::Clock::time_point now{std::chrono::hours(1)};  // any moment
  const auto first = now;
  std::size_t read = 0;
  for (int step = 0; read < bytes && step < 100000; ++step) {
    now += pace.waitAt(now);
    const std::size_t taken = std::min({pace.allowanceAt(now), chunk, bytes - read});
    pace.took(taken);
    read += taken;
  }
  return std::chrono::duration_cast<milliseconds>(now - first);
}

TEST(ReadPace, TakesNoMoreThanItsRateInTicks) {
  const struct {
    const char* name;
    long bytesPerSecond;
    std::size_t bytes, chunk;
    milliseconds takes;  // from the first byte to the last read
  } cases[] = {
      {"3000 bytes at 2000 a second: 15 ticks of 200", 2000, 3000, 4096, milliseconds(1400)},
      {"reads smaller than a tick share it", 2000, 400, 50, milliseconds(100)},
      {"one tick's worth needs no wait", 2000, 200, 4096, milliseconds(0)},
      {"10 a second: one byte a tick", 10, 3, 4096, milliseconds(200)},
      {"below 10 a second: one byte per 1/rate", 4, 3, 4096, milliseconds(500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(timeToRead(c.bytesPerSecond, c.bytes, c.chunk), c.takes);
  }
}

TEST(ReadPace, NothingMoreUntilTheTickIsUp) {
  ReadPace pace(1000);
  const ReadPace::Clock::time_point now{std::chrono::seconds(5)};
  ASSERT_EQ(pace.allowanceAt(now), 100u);
  pace.took(100);
  EXPECT_EQ(pace.allowanceAt(now + milliseconds(99)), 0u);
  EXPECT_EQ(pace.waitAt(now + milliseconds(40)), milliseconds(60));
  EXPECT_EQ(pace.allowanceAt(now + milliseconds(100)), 100u);
}

}  // namespace
}  // namespace pantrova::escpos::server
