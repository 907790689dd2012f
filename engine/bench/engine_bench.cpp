// Native engine timings over the fixtures that make-fixtures.mjs writes
// (folder in PANTROVA_BENCH_FIXTURES). The WebAssembly runner times the same calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

namespace {

using pantrova::engine::Outcome;

std::string fixture(const char* name) {
  const char* dir = std::getenv("PANTROVA_BENCH_FIXTURES");
  std::ifstream in(std::string(dir ? dir : ".") + "/" + name);
  if (!in) throw std::runtime_error(std::string("missing bench fixture ") + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const pantrova::engine::SystemTimeZones& zones() {
  static const pantrova::engine::SystemTimeZones instance;
  return instance;
}

void requireOk(benchmark::State& state, const Outcome& outcome) {
  if (outcome.status != Outcome::Status::Ok) state.SkipWithError(outcome.json.c_str());
}

// The order editor's totals of a 40-line cart, the outlet loaded once.
void OrderTotalsRealisticCart(benchmark::State& state) {
  const auto input = nlohmann::json::parse(fixture("realistic-order.json"));
  auto model = pantrova::engine::loadOutletModelJson(input.at("outlet").dump());
  if (!model.ok()) return state.SkipWithError(model.error().message.c_str());
  const std::string call = nlohmann::json{{"order", input.at("order")}, {"draft", input.at("draft")},
                                          {"now", input.at("now")}}.dump();
  for (auto _ : state) {
    auto outcome = pantrova::engine::orderTotalsJson(*model.value(), call, zones());
    requireOk(state, outcome);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(OrderTotalsRealisticCart)->Unit(benchmark::kMicrosecond);

// 40 lines of 999 pieces with a buy-get offer naming its free dishes, a bundle and a gift.
void EvaluateOffersPartyOrder(benchmark::State& state) {
  const std::string input = fixture("party-offers.json");
  for (auto _ : state) {
    auto outcome = pantrova::engine::callOperation("evaluate-offers", input, zones());
    requireOk(state, outcome);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(EvaluateOffersPartyOrder)->Unit(benchmark::kMillisecond);

// Baseline for the party order: the same lines at quantity 1.
void EvaluateOffersSmallOrder(benchmark::State& state) {
  auto input = nlohmann::json::parse(fixture("party-offers.json"));
  for (auto& line : input.at("lines")) line["quantity"] = 1;
  const std::string text = input.dump();
  for (auto _ : state) {
    auto outcome = pantrova::engine::callOperation("evaluate-offers", text, zones());
    requireOk(state, outcome);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(EvaluateOffersSmallOrder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
