// Times the receipts through engine.wasm under Node on the same fixture as the
// native receipts benchmark, through the page's façade. Usage:
// node wasm_receipts_bench.mjs <fixtures dir> <wasm dir> → one JSON object of microseconds per call.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { answerOf, loadFacade, loadStages, time, warmedUp } from './wasm_engine.mjs';

const [fixtures, wasmDir] = process.argv.slice(2);
const { engine, receipts } = await loadFacade(wasmDir);
const stages = await loadStages(wasmDir);
const call = (operation, inputJson) => answerOf(engine.callEngineOnText(operation, inputJson));

const bill = readFileSync(join(fixtures, 'receipts-bill-120.json'), 'utf8');
const billInput = JSON.parse(bill);
const bytesOnly = JSON.stringify({ ...billInput, bytesOnly: true });
const { bill: billData, settings, ...options } = billInput;
stages.prepare(bytesOnly);

// The names of the native benchmark, for run.sh to set side by side.
console.log(JSON.stringify({
  ReceiptsBillLayoutThenEncode120: time(warmedUp(() => {
    const document = call('bill-layout', bill);
    return call('encode-escpos', JSON.stringify({ copies: 1, document }));
  })),
  ReceiptsBillEscPos120: time(warmedUp(() => call('bill-escpos', bytesOnly))),
  // The combined call's stages inside engine.wasm, and the page's own parse of the same text.
  ReceiptsBillParse120: time(warmedUp(stages.read)),
  ReceiptsBillLayoutEncode120: time(warmedUp(stages.layoutEncode)),
  ReceiptsBillJsonParse120: time(warmedUp(() => JSON.parse(bytesOnly))),
  ReceiptsBillEscPosWithDocument120: time(warmedUp(() => call('bill-escpos', bill))),
  // As a screen calls it, with the bill as an object: JSON.stringify included.
  ReceiptsBillEscPosBytesFromObjects120: time(warmedUp(() => receipts.billEscPosBytes(billData, settings, options))),
}));
