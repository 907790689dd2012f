#!/usr/bin/env bash
# Engine benchmarks: native (Google Benchmark) and WebAssembly (Node) on the
# same fixtures, each figure printed with its baseline and the ratio.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
fixtures="$build/bench-fixtures"
node "$here/make-fixtures.mjs" "$fixtures" >/dev/null
# The bench-only WebAssembly module with the receipt call's stages.
NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" cmake --build "$build/engine/wasm/module" --target receipt_stages >/dev/null

PANTROVA_BENCH_FIXTURES="$fixtures" "$build/bin/engine_bench" --benchmark_min_time=0.5 \
  --benchmark_format=json --benchmark_out="$build/engine_bench.json" --benchmark_out_format=json >/dev/null
# WebAssembly compiled by the optimising tier from the start: left to tier up
# while it runs, a figure may or may not include the quick baseline code.
node --no-liftoff "$here/wasm_bench.mjs" "$fixtures" "$build/wasm" >"$build/wasm_bench.json"
node --no-liftoff "$here/wasm_receipts_bench.mjs" "$fixtures" "$build/wasm" >"$build/wasm_receipts_bench.json"

BENCH_RATIOS="$here/../../scripts/bench_ratios.js" node - "$build/engine_bench.json" "$build/wasm_bench.json" "$build/wasm_receipts_bench.json" <<'JS'
const [nativeFile, ...wasmFiles] = process.argv.slice(2);
const perUnit = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
const native = {};
for (const b of require(nativeFile).benchmarks) native[b.name] = b.real_time * perUnit[b.time_unit];
const wasm = Object.assign({}, ...wasmFiles.map((file) => require(file)));
const frame = 16_700; // µs in a 60 Hz frame
const rows = [
  ['orderTotals, 40-line cart, WebAssembly vs native', wasm.OrderTotalsRealisticCart, native.OrderTotalsRealisticCart, 3],
  ['orderTotals, 40-line cart, WebAssembly vs 1 % of a frame', wasm.OrderTotalsRealisticCart, frame / 100, 1],
  ['evaluateOffers, 40 × 999 party order, native vs 50 ms', native.EvaluateOffersPartyOrder, 50_000, 1],
  ['evaluateOffers, party order vs the same lines at quantity 1 (native)', native.EvaluateOffersPartyOrder, native.EvaluateOffersSmallOrder, null],
  ['evaluateOffers, 40 × 999 party order, WebAssembly vs native', wasm.EvaluateOffersPartyOrder, native.EvaluateOffersPartyOrder, null],
  ['bill layout and encode, 120-line bill with a QR on 80 mm, WebAssembly vs 1 % of a frame', wasm.ReceiptsBillLayoutEncode120, frame / 100, 1],
  ['bill layout and encode (WebAssembly) vs reading its input JSON into the bill (WebAssembly)', wasm.ReceiptsBillLayoutEncode120, wasm.ReceiptsBillParse120, null],
  ['bill layout and encode (WebAssembly) vs JSON.parse of the same input', wasm.ReceiptsBillLayoutEncode120, wasm.ReceiptsBillJsonParse120, null],
  ['bill layout and encode (native) vs reading its input JSON into the bill (native)', native.ReceiptsBillLayoutEncode120, native.ReceiptsBillParse120, null],
  ['bill layout and encode, WebAssembly vs native', wasm.ReceiptsBillLayoutEncode120, native.ReceiptsBillLayoutEncode120, null],
  ['bill-escpos whole call (JSON in, Base64 out), WebAssembly vs 1 % of a frame', wasm.ReceiptsBillEscPos120, frame / 100, null],
  ['bill-escpos whole call, WebAssembly vs native', wasm.ReceiptsBillEscPos120, native.ReceiptsBillEscPos120, null],
  ['bill-escpos with the document, WebAssembly vs native', wasm.ReceiptsBillEscPosWithDocument120, native.ReceiptsBillEscPosWithDocument120, null],
  ['bill-escpos vs bill-layout then encode-escpos (WebAssembly)', wasm.ReceiptsBillEscPos120, wasm.ReceiptsBillLayoutThenEncode120, null],
  ['bill-escpos bytes from the bill as an object (JSON.stringify included) vs 1 % of a frame', wasm.ReceiptsBillEscPosBytesFromObjects120, frame / 100, null],
];
require(process.env.BENCH_RATIOS).printRatios(rows);
JS
