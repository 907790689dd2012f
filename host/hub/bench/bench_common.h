#pragma once
// Pieces the hub benchmarks share: a hub on a loopback port, signing on the
// real clock, the baseline round trip and the order bodies.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/hub/hub_start.h"
#include "transport_client.h"

namespace pantrova::hub::bench {

inline constexpr char kBenchKey[] = "bench-lan-key-0123456789";
inline constexpr char kBenchOutlet[] = "bench-outlet";

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

// A hub with its saver on a fresh folder, serving a free port.
struct BenchHub {
  explicit BenchHub(const std::filesystem::path& folder);
  std::unique_ptr<HubInstance> hub;
  [[nodiscard]] std::uint16_t port() const { return hub->port(); }
  [[nodiscard]] HubStore& store() const { return hub->store(); }
};

[[nodiscard]] testing::Signing signedNow();
// A signed request sent on a fresh connection; throws unless it answers 200.
testing::HttpAnswer signedOk(std::uint16_t port, const std::string& method, const std::string& target,
                             const std::string& body = {});

// The median time of a plain GET /hub/health on a fresh connection.
[[nodiscard]] double healthRoundTripMicros(std::uint16_t port, int rounds = 400);

// An order as a tablet sends it: `lines` lines on one KOT, all for one table.
[[nodiscard]] Json benchOrder(const std::string& tableId, int lines, std::optional<std::uint64_t> version = {},
                              int edit = 0);

[[nodiscard]] double percentile(std::vector<double> values, double fraction);

}  // namespace pantrova::hub::bench
