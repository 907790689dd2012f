// engine.wasm under Node for the benchmark runners, called through the page's
// own façade (ui/src/money/engine.ts and ui/src/printing/receipts.ts) so that
// the figures include the page's way of passing text in and reading replies.
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const uiRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../ui');

// Vite (the page's build tool, from ui/node_modules) compiles the TypeScript
// modules and resolves the engine's import to the wasm folder being measured.
export async function loadFacade(wasmDir) {
  const vite = await import(pathToFileURL(join(uiRoot, 'node_modules/vite/dist/node/index.js')).href);
  const server = await vite.createServer({
    configFile: false,
    root: uiRoot,
    logLevel: 'error',
    appType: 'custom',
    server: { middlewareMode: true, hmr: false, ws: false },
    resolve: { alias: { '@pantrova/engine-wasm': resolve(wasmDir) } },
    optimizeDeps: { noDiscovery: true, include: [] },
  });
  const engine = await server.ssrLoadModule('/src/money/engine.ts');
  const receipts = await server.ssrLoadModule('/src/printing/receipts.ts');
  await engine.loadEngine({ wasmBinary: readFileSync(join(wasmDir, 'engine.wasm')) });
  // The modules are loaded; the server's watcher would keep Node running.
  await server.close();
  return { engine, receipts };
}

// The bench-only module with the stages of the combined receipt call
// (wasm_receipt_stages.cpp): prepare(text) once, then read() and layoutEncode().
export async function loadStages(wasmDir) {
  const dir = join(resolve(wasmDir), 'bench');
  const { default: createStagesModule } = await import(pathToFileURL(join(dir, 'receipt_stages.js')).href);
  const module = await createStagesModule({ wasmBinary: readFileSync(join(dir, 'receipt_stages.wasm')) });
  return {
    prepare(text) {
      const bytes = new TextEncoder().encode(text);
      const at = module._malloc(bytes.length);
      module.HEAPU8.set(bytes, at);
      const ok = module._pantrova_stages_prepare(at, bytes.length);
      module._free(at);
      if (!ok) throw new Error('the stages module could not read the bench input');
    },
    read: () => module._pantrova_stages_read(),
    layoutEncode: () => module._pantrova_stages_layout_encode(),
  };
}

// The answer of a call on JSON text, thrown when it failed.
export function answerOf(reply) {
  if (reply.status !== 'ok') throw new Error(`engine call failed: ${JSON.stringify(reply.answer)}`);
  return reply.answer;
}

// V8 first runs WebAssembly from a quick baseline compile and optimises hot
// functions on background threads; on a busy machine that takes a while. The
// figures are of the optimised code, as an editor session runs it.
export function warmedUp(run, ms = 1000) {
  for (const t0 = performance.now(); performance.now() - t0 < ms; ) run();
  return run;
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
