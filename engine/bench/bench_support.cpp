/*
 * Shared helpers for the engine benchmarks: fixtures are read from the folder in
 * PANTROVA_BENCH_FIXTURES, or the current one when unset, and the time zones are built once.
 */
#include "bench_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pantrova::engine::bench {

std::string fixture(const char* name) {
  const char* dir = std::getenv("PANTROVA_BENCH_FIXTURES");
  std::ifstream in(std::string(dir ? dir : ".") + "/" + name);
  if (!in) throw std::runtime_error(std::string("missing bench fixture ") + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const SystemTimeZones& zones() {
  static const SystemTimeZones instance;
  return instance;
}

void requireOk(benchmark::State& state, const Outcome& outcome) {
  // SkipWithError records the failure but does not return from the calling benchmark.
  if (outcome.status != Outcome::Status::Ok) state.SkipWithError(outcome.json.c_str());
}

}  // namespace pantrova::engine::bench
