// Times the order totals and the offers through engine.wasm under Node on the
// same fixtures as the native benchmark. Usage: node wasm_bench.mjs <fixtures dir> <wasm dir>
// → one JSON object of microseconds per call.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { answerOf, loadFacade, time, warmedUp } from './wasm_engine.mjs';

const [fixtures, wasmDir] = process.argv.slice(2);
const { engine } = await loadFacade(wasmDir);

const order = JSON.parse(readFileSync(join(fixtures, 'realistic-order.json'), 'utf8'));
const handle = engine.loadOutletModel(order.outlet);
const call = JSON.stringify({ order: order.order, draft: order.draft, now: order.now });
const party = readFileSync(join(fixtures, 'party-offers.json'), 'utf8');

// The names of the native benchmark, for run.sh to set side by side.
console.log(JSON.stringify({
  OrderTotalsRealisticCart: time(warmedUp(() => engine.outletOrderTotalsOnText(handle, call))),
  EvaluateOffersPartyOrder: time(warmedUp(() => answerOf(engine.callEngineOnText('evaluate-offers', party))), 50, 7),
}));
