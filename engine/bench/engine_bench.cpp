// Native engine timings over the fixtures that make-fixtures.mjs writes
// (folder in PANTROVA_BENCH_FIXTURES). The WebAssembly runner times the same calls.
#include <nlohmann/json.hpp>
#include <string>

#include "bench_support.h"

namespace {

using pantrova::engine::Outcome;
using pantrova::engine::bench::fixture;
using pantrova::engine::bench::requireOk;
using pantrova::engine::bench::zones;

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
