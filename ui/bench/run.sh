#!/usr/bin/env bash
# The counter UI's benchmarks under Node (not yet in Chromium): the dish search
# on a 20 000-dish menu, each figure with its baseline and the ratio.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
ui="$(cd "$(dirname "$0")/.." && pwd)"
# One self-contained module from the TypeScript sources, with the bundler vite brings.
(cd "$ui" && npx --no-install rolldown bench/menuSearchBench.ts --platform node --format esm \
  --file "$build/ui-bench/menuSearchBench.mjs" >/dev/null)
node "$build/ui-bench/menuSearchBench.mjs" >"$build/ui-bench/menuSearch.json"

node - "$build/ui-bench/menuSearch.json" <<'JS'
const figures = require(process.argv[2]);
const rows = [
  ['dish search, one keystroke p95 on 20 000 dishes (Node) vs 5 ms', figures.keystrokeP95, 5000, 1],
  ['dish search, one keystroke p95 (Node) vs JSON.parse of the outlet data', figures.keystrokeP95, figures.jsonParseP50, null],
  ['menu index build, 20 000 dishes (Node) vs JSON.parse of the outlet data', figures.buildIndexP50, figures.jsonParseP50, null],
];
let failed = 0;
const us = (v) => `${v.toFixed(1)} µs`;
for (const [name, value, baseline, limit] of rows) {
  const ratio = value / baseline;
  const verdict = limit === null ? '' : ratio <= limit ? `  ok (≤ ${limit})` : `  OVER (> ${limit})`;
  if (limit !== null && ratio > limit) failed++;
  console.log(`${name}: ${us(value)} against ${us(baseline)} = ${ratio.toFixed(2)}×${verdict}`);
}
process.exitCode = failed ? 1 : 0;
JS
