// Times engine.wasm under Node on the same fixtures as the native benchmark.
// Usage: node wasm_bench.mjs <fixtures dir> <wasm dir>  → one JSON object of microseconds.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [fixtures, wasmDir] = process.argv.slice(2);
const { default: createModule } = await import(pathToFileURL(join(wasmDir, 'engine.js')).href);
const engine = await createModule({ wasmBinary: readFileSync(join(wasmDir, 'engine.wasm')) });

// One exported call with C strings in and a reply out. The strings go in with
// TextEncoder.encodeInto: emscripten's stringToUTF8 walks the text in JavaScript,
// which alone takes about 60 µs for the cart's 8 KB.
const encoder = new TextEncoder();
function cString(text) {
  const size = text.length * 3 + 1; // UTF-8 needs at most 3 bytes per UTF-16 unit
  const pointer = engine._malloc(size);
  const { written } = encoder.encodeInto(text, engine.HEAPU8.subarray(pointer, pointer + size - 1));
  engine.HEAPU8[pointer + written] = 0;
  return pointer;
}

function invoke(fn, ...args) {
  const pointers = args.map((arg) => (typeof arg === 'string' ? cString(arg) : arg));
  const reply = fn(...pointers);
  pointers.forEach((pointer, i) => typeof args[i] === 'string' && engine._free(pointer));
  const status = engine._pantrova_reply_status(reply);
  const text = engine.UTF8ToString(engine._pantrova_reply_text(reply));
  engine._pantrova_reply_free(reply);
  if (status !== 0) throw new Error(`engine call failed: ${text}`);
  return JSON.parse(text);
}

// Median of timed batches, after a warm-up, in microseconds per call.
function time(run, minBatchMs = 50, batches = 15) {
  let perBatch = 1;
  for (let t0 = performance.now(); performance.now() - t0 < minBatchMs; perBatch *= 2) {
    for (let i = 0; i < perBatch; i++) run();
  }
  const samples = [];
  for (let b = 0; b < batches; b++) {
    const t0 = performance.now();
    for (let i = 0; i < perBatch; i++) run();
    samples.push(((performance.now() - t0) * 1000) / perBatch);
  }
  samples.sort((a, b) => a - b);
  return samples[Math.floor(samples.length / 2)];
}

const order = JSON.parse(readFileSync(join(fixtures, 'realistic-order.json'), 'utf8'));
const { handle } = invoke(engine._pantrova_load_outlet, JSON.stringify(order.outlet));
const call = JSON.stringify({ order: order.order, draft: order.draft, now: order.now });
const party = readFileSync(join(fixtures, 'party-offers.json'), 'utf8');

console.log(JSON.stringify({
  OrderTotalsRealisticCart: time(() => invoke(engine._pantrova_order_totals, handle, call)),
  EvaluateOffersPartyOrder: time(() => invoke(engine._pantrova_call, 'evaluate-offers', party), 50, 7),
}));
