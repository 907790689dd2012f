// Times the order totals and the offers through engine.wasm under Node on the
// same fixtures as the native benchmark. Usage: node wasm_bench.mjs <fixtures dir> <wasm dir>
// → one JSON object of microseconds per call.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadEngine, time } from './wasm_engine.mjs';

const [fixtures, wasmDir] = process.argv.slice(2);
const { engine, invoke } = await loadEngine(wasmDir);

// V8 first runs WebAssembly from a quick baseline compile and optimises hot
// functions on background threads; on a busy machine that takes a while. The
// figures are of the optimised code, as an editor session runs it.
function warmedUp(run, ms = 1000) {
  for (const t0 = performance.now(); performance.now() - t0 < ms; ) run();
  return run;
}

const order = JSON.parse(readFileSync(join(fixtures, 'realistic-order.json'), 'utf8'));
const { handle } = invoke(engine._pantrova_load_outlet, JSON.stringify(order.outlet));
const call = JSON.stringify({ order: order.order, draft: order.draft, now: order.now });
const party = readFileSync(join(fixtures, 'party-offers.json'), 'utf8');

// The names of the native benchmark, for run.sh to set side by side.
console.log(JSON.stringify({
  OrderTotalsRealisticCart: time(warmedUp(() => invoke(engine._pantrova_order_totals, handle, call))),
  EvaluateOffersPartyOrder: time(warmedUp(() => invoke(engine._pantrova_call, 'evaluate-offers', party)), 50, 7),
}));
