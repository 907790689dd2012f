#pragma once
// The figures each benchmark measures in one run, printed as JSON by main.
#include <filesystem>

#include "bench_common.h"

namespace pantrova::hub::bench {

struct FanOutFigures {
  double healthMicros = 0;  // baseline: one loopback round trip
  double fanOutMicros = 0;  // median of the rounds
  int pollers = 0;
};
[[nodiscard]] FanOutFigures measureFanOut(const std::filesystem::path& folder);

struct ThroughputFigures {
  double healthMicros = 0;
  double requestsPerSecond = 0;
  double p99Micros = 0;
  int clients = 0;
  int requests = 0;
};
[[nodiscard]] ThroughputFigures measureThroughput(const std::filesystem::path& folder);

struct SaveFigures {
  double copyMedianMicros = 0;  // the saver's time under the lock
  double copyWorstMicros = 0;
  double saveMedianMillis = 0;  // copy, serialise, write, flush, rename
  double saveWorstMillis = 0;
  // The two steps after the copy, each on its own, to show where a save's time goes.
  double serialiseMedianMillis = 0;
  double writeMedianMillis = 0;  // write, flush, rename, flush the folder
  double fileMegabytes = 0;
  std::size_t orders = 0;
  std::size_t logEntries = 0;
};
[[nodiscard]] SaveFigures measureSave(const std::filesystem::path& folder);

}  // namespace pantrova::hub::bench
