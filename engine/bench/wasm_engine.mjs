// engine.wasm under Node for the benchmark runners: loading it, one exported
// call with its reply, and a stable per-call timing.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function loadEngine(wasmDir) {
  const { default: createModule } = await import(pathToFileURL(join(wasmDir, 'engine.js')).href);
  const engine = await createModule({ wasmBinary: readFileSync(join(wasmDir, 'engine.wasm')) });

  // The strings go in with TextEncoder.encodeInto: emscripten's stringToUTF8
  // walks the text in JavaScript, which alone takes about 60 µs for 8 KB.
  const encoder = new TextEncoder();
  function cString(text) {
    const size = text.length * 3 + 1; // UTF-8 needs at most 3 bytes per UTF-16 unit
    const pointer = engine._malloc(size);
    const { written } = encoder.encodeInto(text, engine.HEAPU8.subarray(pointer, pointer + size - 1));
    engine.HEAPU8[pointer + written] = 0;
    return pointer;
  }

  // One exported call with C strings in; the reply's JSON text parsed, or thrown when it failed.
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

  return { engine, invoke };
}

// Median of timed batches, after a warm-up, in microseconds per call.
export function time(run, minBatchMs = 50, batches = 15) {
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
