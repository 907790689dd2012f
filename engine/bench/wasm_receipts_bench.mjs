// Times the receipts through engine.wasm under Node on the same fixture as the
// native receipts benchmark. Usage: node wasm_receipts_bench.mjs <fixtures dir> <wasm dir>
// → one JSON object of microseconds per call.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadEngine, time } from './wasm_engine.mjs';

const [fixtures, wasmDir] = process.argv.slice(2);
const { engine, invoke } = await loadEngine(wasmDir);
const call = (operation, input) => invoke(engine._pantrova_call, operation, input);

const bill = readFileSync(join(fixtures, 'receipts-bill-120.json'), 'utf8');
const bytesOnly = JSON.stringify({ ...JSON.parse(bill), bytesOnly: true });

// The names of the native benchmark, for run.sh to set side by side.
console.log(JSON.stringify({
  ReceiptsBillLayoutThenEncode120: time(() => {
    const document = call('bill-layout', bill);
    return call('encode-escpos', JSON.stringify({ copies: 1, document }));
  }),
  ReceiptsBillEscPos120: time(() => call('bill-escpos', bytesOnly)),
  ReceiptsBillEscPosWithDocument120: time(() => call('bill-escpos', bill)),
}));
