// The hub's benchmarks in one run on loopback; prints their figures as one
// JSON object for bench/run.sh. Usage: hub_bench WORK_FOLDER
#include <signal.h>

#include <cstdio>
#include <exception>

#include "bench_figures.h"

using namespace pantrova::hub;
using namespace pantrova::hub::bench;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hub_bench WORK_FOLDER\n");
    return 2;
  }
  // Writing to a connection the other end has closed would otherwise end the whole process; with
  // the signal ignored, the write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path work = argv[1];
  try {
    // The three benchmarks run one after another, each in its own subfolder, so they neither share
    // files nor compete for the machine.
    const FanOutFigures fanOut = measureFanOut(work / "fanout");
    const ThroughputFigures throughput = measureThroughput(work / "throughput");
    const SaveFigures save = measureSave(work / "save");
    const Json figures = {
        {"fanOut", {{"healthUs", fanOut.healthMicros}, {"fanOutUs", fanOut.fanOutMicros}, {"pollers", fanOut.pollers}}},
        {"throughput",
         {{"healthUs", throughput.healthMicros},
          {"requestsPerSecond", throughput.requestsPerSecond},
          {"p99Us", throughput.p99Micros},
          {"clients", throughput.clients},
          {"requests", throughput.requests}}},
        {"save",
         {{"copyMedianUs", save.copyMedianMicros},
          {"copyWorstUs", save.copyWorstMicros},
          {"saveMedianMs", save.saveMedianMillis},
          {"saveWorstMs", save.saveWorstMillis},
          {"serialiseMedianMs", save.serialiseMedianMillis},
          {"writeMedianMs", save.writeMedianMillis},
          {"fileMB", save.fileMegabytes},
          {"orders", save.orders},
          {"logEntries", save.logEntries}}},
    };
    // Reached only when all three have finished. A failure in any of them leaves standard output
    // empty, prints the reason to stderr and exits with 1.
    std::printf("%s\n", figures.dump().c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "hub_bench: %s\n", failure.what());
    return 1;
  }
  // Removes WORK_FOLDER itself with everything in it, so it must be a folder kept for this run.
  // After a failure it stays, with whatever the benchmarks had written.
  std::filesystem::remove_all(work);
  return 0;
}
