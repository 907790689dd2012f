// 50 clients keep editing their share of 500 open orders with signed PUTs,
// each on a fresh connection as devices do; every PUT is timed.
#include <atomic>
#include <stdexcept>
#include <thread>

#include "bench_figures.h"

namespace pantrova::hub::bench {

namespace {

// Should stay a multiple of kClients: 500 / 50 gives each client ten orders, and its 60 PUTs go
// round them six times. With a remainder, the last orders would be stored but never edited.
constexpr int kOpenOrders = 500;
constexpr int kClients = 50;
constexpr int kPutsPerClient = 60;
constexpr int kLinesPerOrder = 12;

std::string orderId(int n) { return "open-order-" + std::to_string(n); }
std::string tableOf(int n) { return "T" + std::to_string(n); }

// Client `c` owns orders c, c + 50, c + 100, ...; it knows their versions from its own answers.
void editOrders(BenchHub& bench, int client, std::vector<double>& latencies, std::atomic<int>& failures) {
  // Each order starts at 1 because measureThroughput has stored it once. No other client touches
  // these orders, so adding one per 200 keeps the count in step.
  std::vector<std::uint64_t> versions(kOpenOrders / kClients, 1);
  for (int i = 0; i < kPutsPerClient; ++i) {
    const int slot = i % static_cast<int>(versions.size());
    // Client 3 in slot 2 edits order 3 + 2 * 50 = 103. As client stays below kClients, two threads
    // never meet on one order.
    const int order = client + slot * kClients;
    const std::string body = benchOrder(tableOf(order), kLinesPerOrder, versions[slot], i).dump();
    // The body is built before the clock starts, but signing falls inside the timing, along with
    // the whole exchange.
    const auto start = Clock::now();
    const auto answer = testing::exchange(
        bench.port(), testing::signedRequest("PUT", "/hub/orders/" + orderId(order), body, signedNow()));
    latencies.push_back(Micros(Clock::now() - start).count());
    if (answer.status == 200) {
      ++versions[slot];
    } else {
      ++failures;
    }
  }
}

}  // namespace

ThroughputFigures measureThroughput(const std::filesystem::path& folder) {
  BenchHub bench(folder);
  for (int n = 0; n < kOpenOrders; ++n) {
    if (!bench.store().putOrder(orderId(n), benchOrder(tableOf(n), kLinesPerOrder)).ok()) {
      throw std::runtime_error("the open orders could not be stored");
    }
  }
  ThroughputFigures figures;
  figures.healthMicros = healthRoundTripMicros(bench.port());

  // One vector per client, all created before the threads start, so each thread appends to its own
  // without a lock and the references stay valid.
  std::vector<std::vector<double>> latencies(kClients);
  std::atomic<int> failures{0};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] { editOrders(bench, c, latencies[c], failures); });
  }
  for (auto& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Checked only after the joins: throwing while a thread is still joinable would end the process.
  // A refused PUT has left its latency too, but the throw keeps it out of the figures.
  if (failures.load() != 0) throw std::runtime_error(std::to_string(failures.load()) + " PUTs were refused");

  std::vector<double> all;
  for (const auto& one : latencies) all.insert(all.end(), one.begin(), one.end());
  figures.clients = kClients;
  figures.requests = static_cast<int>(all.size());
  figures.requestsPerSecond = static_cast<double>(all.size()) / seconds;
  // Moves `all` away, so the two figures that need its size are taken first.
  figures.p99Micros = percentile(std::move(all), 0.99);
  return figures;
}

}  // namespace pantrova::hub::bench
