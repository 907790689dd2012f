// Load driver: simulated counters doing the dine-in flow against a real
// pantrova-cloud, reporting calls per second and each call's p99 next to a
// plain health-check round trip measured in the same run.
#include <cstdio>
#include <future>
#include <iostream>
#include <thread>

#include "latency_table.h"
#include "support/demo_seed.h"
#include "terminal_flow.h"

namespace {

using namespace pantrova::cloud;
using Clock = std::chrono::steady_clock;

struct Settings {
  int terminals = 50;
  int seconds = 10;
};

// Reads name and value pairs, so an unknown name is skipped together with its value and a last
// name without a value is ignored. What isn't given keeps its default.
Settings parse(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--terminals") settings.terminals = std::stoi(argv[i + 1]);
    if (name == "--seconds") settings.seconds = std::stoi(argv[i + 1]);
  }
  return settings;
}

// A dish with one price: no variants, no open price, not weighed.
std::string plainDish() {
  for (const auto& item : testing::demoSeed()["outlets"][0]["items"]) {
    // A key absent from the seed counts as off, and an absent variants list as empty.
    if (item.value("variants", nlohmann::json::array()).empty() && !item.value("isOpenPrice", false) &&
        !item.value("isWeighable", false) && !item.value("isCombo", false)) {
      return item["id"];
    }
  }
  throw std::runtime_error("the demo menu has no plain dish");
}

// Health checks on their own connection until `stop`.
bench::LatencyTable healthRoundTrips(unsigned short port, const std::atomic<bool>& stop) {
  bench::LatencyTable table;
  testing::HttpClient http(port);
  while (!stop) {
    auto started = Clock::now();
    http.request("GET", "/q/health/live");
    table.record("health", std::chrono::duration<double, std::micro>(Clock::now() - started).count());
  }
  return table;
}

// Times arrive in µs and are printed in ms. A call with p99 4200 µs against a health p99 of 700 µs
// prints 4.20 ms, 0.70 ms and 6.0×. Without health samples that p99 is 0, and the ratio is printed
// as 0 instead of dividing by it.
void report(const bench::LatencyTable& load, double seconds, const bench::LatencyTable& health) {
  auto healthP99 = health.quantile("health", 0.99);
  std::printf("cloud load: %zu calls in %.1f s = %.0f calls per second\n", load.count(), seconds,
              static_cast<double>(load.count()) / seconds);
  std::printf("health check round trip during the load: p50 %.2f ms, p99 %.2f ms (%zu checks)\n",
              health.quantile("health", 0.5) / 1000, healthP99 / 1000, health.count("health"));
  for (const auto& call : load.calls()) {
    auto p99 = load.quantile(call, 0.99);
    std::printf("%s: p50 %.2f ms, p99 %.2f ms against the health p99 %.2f ms = %.1f× (%zu calls)\n", call.c_str(),
                load.quantile(call, 0.5) / 1000, p99 / 1000, healthP99 / 1000, healthP99 > 0 ? p99 / healthP99 : 0,
                load.count(call));
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto settings = parse(argc, argv);
  testing::CloudProcess cloud;
  const auto dish = plainDish();
  const auto& tables = testing::demoSeed()["outlets"][0]["tables"];
  // Each TerminalFlow keeps a reference to its terminal, so the terminals all exist before the
  // first flow starts and outlive the last.
  std::vector<std::unique_ptr<testing::SignedInTerminal>> terminals;
  bench::LatencyTable signIns;
  for (int i = 0; i < settings.terminals; ++i) {
    auto started = Clock::now();
    terminals.push_back(std::make_unique<testing::SignedInTerminal>(cloud, testing::kCashierPin));
    signIns.record("pair + PIN sign-in", std::chrono::duration<double, std::micro>(Clock::now() - started).count());
  }
  std::atomic<bool> stop{false};
  // launch::async gives the checks their own thread at once; a deferred call would run only at
  // get(), when stop is already set, and measure nothing. std::cref is needed because std::async
  // copies its arguments and an atomic can't be copied.
  auto health = std::async(std::launch::async, healthRoundTrips, cloud.port(), std::cref(stop));
  std::vector<std::future<bench::FlowResult>> flows;
  auto started = Clock::now();
  for (int i = 0; i < settings.terminals; ++i) {
    // The first counters each keep a table; the rest sell takeaway at the counter.
    std::optional<std::string> table;
    if (static_cast<std::size_t>(i) < tables.size()) table = tables[static_cast<std::size_t>(i)]["id"];
    // i and table are copied, since both change or end with this loop pass while the thread still
    // uses them.
    flows.push_back(std::async(std::launch::async, [&, i, table] {
      bench::TerminalFlow flow(*terminals[static_cast<std::size_t>(i)], table, dish);
      return flow.run(stop);
    }));
  }
  std::this_thread::sleep_for(std::chrono::seconds(settings.seconds));  // the measured period
  stop = true;
  bench::LatencyTable load;
  std::size_t failures = 0;
  // get() waits for the flow to finish the sale it was in, and the merging happens on this thread,
  // so the tables need no lock.
  for (auto& flow : flows) {
    auto result = flow.get();
    load.merge(result.latencies);
    if (result.failures && !failures) std::cerr << "[bench] first failure: " << result.firstFailure << "\n";
    failures += result.failures;
  }
  // Taken after the last flow has ended, so calls completed after stop are matched by the time
  // they took: 12000 calls in 10.5 s give 1143 per second, not 1200.
  auto elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  report(load, elapsed, health.get());
  std::printf("%s: p50 %.2f ms, p99 %.2f ms (%zu terminals, before the load)\n", "pair + PIN sign-in",
              signIns.quantile("pair + PIN sign-in", 0.5) / 1000, signIns.quantile("pair + PIN sign-in", 0.99) / 1000,
              signIns.count("pair + PIN sign-in"));
  std::printf("failed calls: %zu\n", failures);
  return failures ? 1 : 0;
}
