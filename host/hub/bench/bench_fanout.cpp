// 199 devices asleep in the change feed, one device PUTs an order: the time
// from sending the PUT until the last of the 199 has read its change page.
#include <atomic>
#include <stdexcept>
#include <thread>

#include "bench_figures.h"

namespace pantrova::hub::bench {

namespace {

constexpr int kPollers = 199;  // with the writer, every one of the hub's 200 request slots
constexpr int kRounds = 7;

// One round: the poll threads each record when their page had fully arrived.
double fanOutRound(BenchHub& bench, int round) {
  // The last round's request threads must have counted themselves out, or
  // some of this round's polls would find the hub full.
  const auto idleBy = Clock::now() + std::chrono::seconds(20);
  while (bench.hub->requestsInService() != 0 && Clock::now() < idleBy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::uint64_t after = bench.store().seq();
  const std::string target = "/hub/changes?after=" + std::to_string(after) + "&wait=30";
  std::vector<Clock::time_point> arrived(kPollers);
  std::atomic<int> failures{0};
  std::vector<std::thread> pollers;
  for (int i = 0; i < kPollers; ++i) {
    pollers.emplace_back([&, i] {
      const auto answer = testing::exchange(bench.port(), testing::signedRequest("GET", target, {}, signedNow()));
      arrived[i] = Clock::now();
      if (answer.status != 200 || answer.body.find("\"kind\":\"order\"") == std::string::npos) ++failures;
    });
  }
  const auto asleepBy = Clock::now() + std::chrono::seconds(20);
  while (bench.store().waitingPolls() < kPollers && Clock::now() < asleepBy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const bool allAsleep = bench.store().waitingPolls() == kPollers;
  const auto sent = Clock::now();
  signedOk(bench.port(), "PUT", "/hub/orders/fanout-order-" + std::to_string(round),
           benchOrder("F" + std::to_string(round), 8).dump());
  for (auto& poller : pollers) poller.join();
  if (!allAsleep || failures.load() != 0) throw std::runtime_error("the fan-out round did not reach every poller");
  Clock::time_point last = sent;
  for (const auto& at : arrived) last = std::max(last, at);
  return Micros(last - sent).count();
}

}  // namespace

FanOutFigures measureFanOut(const std::filesystem::path& folder) {
  BenchHub bench(folder);
  FanOutFigures figures;
  figures.healthMicros = healthRoundTripMicros(bench.port());
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) rounds.push_back(fanOutRound(bench, round));
  figures.fanOutMicros = percentile(rounds, 0.5);
  figures.pollers = kPollers;
  return figures;
}

}  // namespace pantrova::hub::bench
