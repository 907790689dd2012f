#!/usr/bin/env bash
# The counter UI's benchmarks, in Debian's headless Chromium and under Node:
# the dish search on a 20 000-dish menu, the cart's way to the customer display,
# the floor plan of 300 tables, the billing screen against pantrova-cloud serving
# a 20 000-dish outlet (adding a dish, the grid's tiles), and KOT to paper through
# the desktop host as print agent. Each figure with its baseline and the ratio.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
ui="$(cd "$(dirname "$0")/.." && pwd)"
out="$build/ui-bench"
[ -f "$build/ui-dist/index.html" ] || { echo "no UI build in $build/ui-dist: run ./pos build first" >&2; exit 1; }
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

(cd "$ui" && npx --no-install rolldown bench/largeOutletSeed.ts --platform node --format esm \
  --file "$out/largeOutletSeed.mjs" >/dev/null)
node "$out/largeOutletSeed.mjs" "$ui/../cloud/seed/demo.json" "$out/largeOutlet.seed.json" "$out/largeOutlet.codes.json"
node "$ui/bench/billingScreenBench.mjs" "$build/bin" "$build/ui-dist" "$out/largeOutlet.seed.json" \
  "$out/largeOutlet.codes.json" >"$out/billingScreen.json"
# Again with frames made at once: the work of adding a dish without the wait for the next 60 Hz tick.
BENCH_FRAMES=unthrottled node "$ui/bench/billingScreenBench.mjs" "$build/bin" "$build/ui-dist" "$out/largeOutlet.seed.json" \
  "$out/largeOutlet.codes.json" >"$out/billingScreen.unthrottled.json"
"$ui/bench/kotToPaper.sh" "$build" "$out/kotToPaper.json"

BENCH_RATIOS="$ui/../scripts/bench_ratios.js" node - "$out/menuSearch.chromium.json" "$out/menuSearch.node.json" \
  "$out/customerDisplay.chromium.json" "$out/floor.chromium.json" "$out/billingScreen.json" "$out/kotToPaper.json" \
  "$out/billingScreen.unthrottled.json" <<'JS'
const [chromium, node, display, floor, screen, kot, unthrottled] = process.argv.slice(2).map((file) => require(file));
if (floor.error) throw new Error(`floor bench: ${floor.error}`);
const ms = 1000;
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
  // The frame's work: the totals made and painted within one frame's time.
  [`add a dish, Enter to totals painted p95, 20 000 dishes, ${unthrottled.cartLines}-line cart (Chromium, frames made at once) vs one 16.7 ms frame`,
    unthrottled.addDishP95Ms * ms, 16.7 * ms, 1],
  // As the guest sees it at 60 Hz: the same, plus the wait for the next tick (0 to 16.7 ms by itself).
  [`add a dish, Enter to totals painted p95 (Chromium at 60 Hz, with the wait for the next frame) vs one 16.7 ms frame`,
    screen.addDishP95Ms * ms, 16.7 * ms, null],
  [`add a dish, Enter to totals painted p50 (Chromium at 60 Hz) vs one 16.7 ms frame`, screen.addDishP50Ms * ms, 16.7 * ms, null],
  ['KOT to paper p50, F2 to the first byte at the kitchen printer (agent mode) vs POST /orders/{id}/items p50',
    kot.kotP50Ms * ms, kot.itemsP50Ms * ms, 2],
  ['KOT to paper p95 (agent mode) vs POST /orders/{id}/items p95', kot.kotP95Ms * ms, kot.itemsP95Ms * ms, 2],
];
require(process.env.BENCH_RATIOS).printRatios(rows);

// The grid keeps the rows on screen and at most two more on each side; the
// list must be long enough for that to mean something.
const OVERSCAN_ROWS = 2;
const LONG_LIST = 10_000;
let gridFaults = 0;
for (const [at, grid] of ['top', 'middle', 'end'].map((name, n) => [name, screen.grid[n]])) {
  const visibleTiles = grid.visibleRows * grid.columns;
  const limit = (grid.visibleRows + 2 * OVERSCAN_ROWS) / grid.visibleRows;
  const ratio = grid.tiles / visibleTiles;
  const listed = grid.listRows * grid.columns;
  const over = ratio > limit || listed < LONG_LIST;
  if (over) gridFaults++;
  console.log(`dish grid at the ${at} of a ${grid.listRows}-row list, tiles in the page vs the tiles of its ${grid.visibleRows} visible rows: ` +
    `${grid.tiles} against ${visibleTiles} = ${ratio.toFixed(2)}×  ${over ? 'OVER' : 'ok'} (≤ ${limit.toFixed(2)}: ` +
    `${OVERSCAN_ROWS} rows of overscan each side, ${grid.columns} dishes a row, a list of at least ${LONG_LIST} dishes)`);
}
if (gridFaults) {
  console.error('FAIL: the dish grid is not virtualised: more dish tiles in the page than its visible rows and overscan');
  process.exitCode = 1;
}
JS
