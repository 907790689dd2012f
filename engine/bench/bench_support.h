#pragma once
// What the native engine benchmarks share: their fixtures (the folder in
// PANTROVA_BENCH_FIXTURES, written by make-fixtures.mjs), the computer's time
// zones, and a failed call ending the benchmark with its error.
#include <benchmark/benchmark.h>

#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

namespace pantrova::engine::bench {

std::string fixture(const char* name);
const SystemTimeZones& zones();
void requireOk(benchmark::State& state, const Outcome& outcome);

}  // namespace pantrova::engine::bench
