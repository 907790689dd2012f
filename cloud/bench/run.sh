#!/usr/bin/env bash
# Cloud load: 50 simulated counters doing the dine-in flow against pantrova-cloud.
set -euo pipefail
build="${1:?build folder}"
"$build/bin/cloud_load" --terminals "${PANTROVA_CLOUD_BENCH_TERMINALS:-50}" --seconds "${PANTROVA_CLOUD_BENCH_SECONDS:-10}"
