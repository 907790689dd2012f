// Every test file starts with engine.wasm loaded, as the page has it after boot.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { loadEngine } from './src/money/engine';

const wasmFile = resolve(process.env.PANTROVA_WASM_DIR ?? '../build/wasm', 'engine.wasm');
if (!existsSync(wasmFile)) {
  throw new Error(`${wasmFile} not found: run "cmake --build build" first (or set PANTROVA_WASM_DIR)`);
}
await loadEngine({ wasmBinary: readFileSync(wasmFile) });
