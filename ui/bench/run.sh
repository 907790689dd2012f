#!/usr/bin/env bash
# The counter UI's benchmarks, in Debian's headless Chromium and under Node:
# the dish search on a 20 000-dish menu, the cart's way to the customer display and
# the floor plan of 300 tables, each figure with its baseline and the ratio.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
ui="$(cd "$(dirname "$0")/.." && pwd)"
out="$build/ui-bench"
# One self-contained script from the TypeScript sources, with the bundler vite brings;
# the same file runs in the page and in Node.
(cd "$ui" && npx --no-install rolldown bench/menuSearchBench.ts --platform neutral --format iife \
  --file "$out/menuSearchBench.js" >/dev/null)
node "$ui/bench/inChromium.mjs" "$out/menuSearchBench.js" >"$out/menuSearch.chromium.json"
node "$out/menuSearchBench.js" >"$out/menuSearch.node.json"
# The counter's half of the display bench; the display is the built UI of this build folder.
(cd "$ui" && npx --no-install rolldown bench/customerDisplayBench.ts --platform browser --format iife \
  --file "$out/customerDisplayBench.js" >/dev/null)
node "$ui/bench/displayInChromium.mjs" "$build/ui-dist" "$out/customerDisplayBench.js" >"$out/customerDisplay.chromium.json"

# The floor draws with React and the screens' stylesheets, as the counter does.
# The libraries' "use client" lines mean nothing in one script, and the engine
# module the printing imports is never called by the floor: no warnings of them.
(cd "$ui" && npx --no-install rolldown bench/floorBench.tsx --platform browser --format iife --minify \
  --moduleTypes .css:text --transform.define 'process.env.NODE_ENV:"production"' \
  --checks.moduleLevelDirective false --checks.emptyImportMeta false --checks.unresolvedImport false \
  --file "$out/floorBench.js" >/dev/null)
node "$ui/bench/inChromium.mjs" "$out/floorBench.js" >"$out/floor.chromium.json"

BENCH_RATIOS="$ui/../scripts/bench_ratios.js" node - "$out/menuSearch.chromium.json" "$out/menuSearch.node.json" \
  "$out/customerDisplay.chromium.json" "$out/floor.chromium.json" <<'JS'
const [chromium, node, display, floor] = process.argv.slice(2).map((file) => require(file));
if (floor.error) throw new Error(`floor bench: ${floor.error}`);
// Chromium coarsens performance.now() outside an isolated page: its figures step by about 0.1 ms.
const rows = [
  ['dish search, one keystroke p95 on 20 000 dishes (Chromium) vs 5 ms', chromium.keystrokeP95, 5000, 1],
  ['dish search, one keystroke p95 (Chromium) vs JSON.parse of the outlet data', chromium.keystrokeP95, chromium.jsonParseP50, null],
  ['menu index build, 20 000 dishes (Chromium) vs JSON.parse of the outlet data', chromium.buildIndexP50, chromium.jsonParseP50, null],
  ['dish search, one keystroke p95 (Node) vs JSON.parse of the outlet data', node.keystrokeP95, node.jsonParseP50, null],
  ['menu index build, 20 000 dishes (Node) vs JSON.parse of the outlet data', node.buildIndexP50, node.jsonParseP50, null],
  // A round trip: the display's answer after its frame rides back on a second channel.
  ['customer display, cart change to painted p95 (Chromium) vs the display\'s frame', display.changeToPaintP95, display.frameIntervalP50, 2],
  ['customer display, cart change to painted p95 (Chromium) vs one 16.7 ms frame', display.changeToPaintP95, 16_667, null],
  ['floor, one table.updated event to its repainted tile p95 on 300 tables (Chromium) vs one 16.7 ms frame', floor.eventToTileP95, 16700, 1],
  ['floor, one table.updated event to its repainted tile p95 (Chromium) vs drawing one tile', floor.eventToTileP95, floor.oneTileP50, null],
];
require(process.env.BENCH_RATIOS).printRatios(rows);
JS
