/*
 * Gives the benchmarks a hub to measure, requests to send it and the arithmetic for the timings. A
 * BenchHub opens the hub on an emptied folder, signedOk sends it signed requests, and
 * healthRoundTripMicros times the plain probe as a baseline. Failures throw, so a broken run
 * cannot pass for a fast one.
 */
#include "bench_common.h"

#include <algorithm>
#include <stdexcept>

namespace pantrova::hub::bench {

BenchHub::BenchHub(const std::filesystem::path& folder) {
  // Deletes everything in the folder, so pass one that holds nothing worth keeping.
  std::filesystem::remove_all(folder);
  auto opened = HubInstance::open(folder, 0);
  if (auto* failure = std::get_if<std::string>(&opened)) throw std::runtime_error(*failure);
  hub = std::move(std::get<std::unique_ptr<HubInstance>>(opened));
  (void)hub->serveOutlet(kBenchOutlet, kBenchKey);
}

testing::Signing signedNow() {
  testing::Signing signing;
  signing.key = kBenchKey;
  signing.timestampMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  return signing;
}

testing::HttpAnswer signedOk(std::uint16_t port, const std::string& method, const std::string& target,
                             const std::string& body) {
  // Signed anew for each request, so the timestamp is that of the sending.
  auto answer = testing::exchange(port, testing::signedRequest(method, target, body, signedNow()));
  if (answer.status != 200) {
    throw std::runtime_error(method + " " + target + " answered " + std::to_string(answer.status) + " " + answer.body);
  }
  return answer;
}

double healthRoundTripMicros(std::uint16_t port, int rounds) {
  const std::string request = testing::plainRequest("GET", "/hub/health");
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    const auto answer = testing::exchange(port, request);
    // The time is taken before the status check, and the request text is built once outside the
    // loop, so neither is measured.
    times.push_back(Micros(Clock::now() - start).count());
    if (answer.status != 200) throw std::runtime_error("the health probe failed");
  }
  return percentile(std::move(times), 0.5);
}

Json benchOrder(const std::string& tableId, int lines, std::optional<std::uint64_t> version, int edit) {
  const std::string kotId = "kot-" + tableId;
  Json lineList = Json::array();
  for (int i = 0; i < lines; ++i) {
    lineList.push_back({{"id", tableId + "-line-" + std::to_string(i)},
                        {"menuItemId", "item-" + std::to_string(i % 40)},
                        {"name", "Butter Chicken Half Plate"},
                        {"quantity", 1 + i % 3},
                        {"modifierIds", {"less-spicy", "extra-butter"}},
                        {"note", "no onion"},
                        {"stationId", i % 2 == 0 ? "tandoor" : "curry"},
                        {"kotId", kotId}});
  }
  Json order = {{"tableId", tableId},     {"tableCode", tableId},      {"captainName", "Ravi"},
                {"pax", 4},               {"note", "edit " + std::to_string(edit)},
                {"lines", std::move(lineList)}, {"kots", {{{"id", kotId}}}}};
  // Without a version the key is left out altogether, not sent as null.
  if (version) order["version"] = *version;
  return order;
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Rounds to the nearest rank: for 400 values and 0.5 this is 199.5 + 0.5, index 200, the upper
  // of the two middle values. No values at all give 0.
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

}  // namespace pantrova::hub::bench
