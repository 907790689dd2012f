// The one way into engine.wasm: load it once at boot, then call it synchronously.
// Every typed function of ui/src/money goes through callEngine.
import createEngineModule, { type EngineModule } from '@pantrova/engine-wasm/engine.js';
import engineWasmUrl from '@pantrova/engine-wasm/engine.wasm?url';

export interface EngineSource {
  // Under Node (tests) the bytes are handed over; the browser fetches the built asset.
  wasmBinary?: ArrayBuffer | Uint8Array;
}

export type ReplyStatus = 'ok' | 'range' | 'input' | 'internal';

export interface RawReply {
  status: ReplyStatus;
  answer: unknown; // the result, or {error: {kind, message}}
}

// Numbers as engine/wasm/reply.h defines them.
const STATUS_BY_CODE: readonly ReplyStatus[] = ['ok', 'range', 'input', 'internal'];

let engine: EngineModule | undefined;
let loading: Promise<void> | undefined;

export function loadEngine(source: EngineSource = {}): Promise<void> {
  loading ??= instantiate(source).then(
    (module) => {
      engine = module;
    },
    (error: unknown) => {
      loading = undefined; // a later boot may try again
      throw error;
    },
  );
  return loading;
}

export function isEngineLoaded(): boolean {
  return engine !== undefined;
}

function instantiate(source: EngineSource): Promise<EngineModule> {
  if (source.wasmBinary) return createEngineModule({ wasmBinary: source.wasmBinary });
  return createEngineModule({ locateFile: (path) => (path.endsWith('.wasm') ? engineWasmUrl : path) });
}

function loadedEngine(): EngineModule {
  if (!engine) throw new Error('The engine is not loaded yet: await loadEngine() during boot first');
  return engine;
}

// Text crosses the boundary as UTF-8 through the browser's own coders:
// emscripten's string helpers walk the text in JavaScript, which alone takes
// longer than laying out a long bill.
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Copies text into the module's memory (NUL-terminated) for the duration of
// use, which is also told its length in bytes.
function withCString<T>(module: EngineModule, text: string, use: (pointer: number, bytes: number) => T): T {
  const capacity = text.length * 3 + 1; // UTF-8 takes at most 3 bytes per UTF-16 unit
  const pointer = module._malloc(capacity);
  try {
    const { written } = encoder.encodeInto(text, module.HEAPU8.subarray(pointer, pointer + capacity - 1));
    module.HEAPU8[pointer + written] = 0;
    return use(pointer, written);
  } finally {
    module._free(pointer);
  }
}

// The reply's JSON text as it stands in the module's memory (read after the
// call: memory may have grown and HEAPU8 been replaced).
function replyText(module: EngineModule, reply: number): string {
  const start = module._pantrova_reply_text(reply);
  return decoder.decode(module.HEAPU8.subarray(start, start + module._pantrova_reply_length(reply)));
}

function takeReply(module: EngineModule, reply: number): RawReply {
  try {
    const status = STATUS_BY_CODE[module._pantrova_reply_status(reply)] ?? 'internal';
    return { status, answer: JSON.parse(replyText(module, reply)) };
  } finally {
    module._pantrova_reply_free(reply);
  }
}

// A failed reply as the error TypeScript callers expect.
function failureOf(reply: RawReply): Error {
  const error = (reply.answer as { error?: { message?: unknown } }).error;
  const message = typeof error?.message === 'string' ? error.message : 'The engine failed';
  if (reply.status === 'range') return new RangeError(message);
  if (reply.status === 'input') return new TypeError(message);
  return new Error(message);
}

function unwrap<T>(reply: RawReply): T {
  if (reply.status !== 'ok') throw failureOf(reply);
  return reply.answer as T;
}

// JSON has no NaN or infinities, and JSON.stringify would make them null,
// which reads as "none" (no service charge, no tax). They go as their texts:
// the engine reads those where an amount may be one and refuses them elsewhere.
function engineJson(input: unknown): string {
  return JSON.stringify(input, (_key, value: unknown) =>
    typeof value === 'number' && !Number.isFinite(value) ? String(value) : value,
  );
}

// The answer as it came, errors included: for the shared case files.
export function callEngineRaw(operation: string, input: unknown): RawReply {
  return callEngineOnText(operation, engineJson(input));
}

// The same for an input that is JSON text already.
export function callEngineOnText(operation: string, inputJson: string): RawReply {
  const module = loadedEngine();
  return withCString(module, operation, (op) =>
    withCString(module, inputJson, (json, bytes) => takeReply(module, module._pantrova_call_sized(op, json, bytes))),
  );
}

// A range error of the engine becomes a RangeError with its message, bad input a TypeError.
export function callEngine<T>(operation: string, input: unknown): T {
  return unwrap<T>(callEngineRaw(operation, input));
}

export function loadOutletModel(bootstrap: unknown): number {
  const module = loadedEngine();
  const reply = withCString(module, engineJson(bootstrap), (json) =>
    takeReply(module, module._pantrova_load_outlet(json)),
  );
  return unwrap<{ handle: number }>(reply).handle;
}

export function outletOrderTotals<T>(handle: number, input: unknown): T {
  return outletOrderTotalsOnText<T>(handle, engineJson(input));
}

// The same for an input that is JSON text already.
export function outletOrderTotalsOnText<T>(handle: number, inputJson: string): T {
  const module = loadedEngine();
  return unwrap<T>(
    withCString(module, inputJson, (json) => takeReply(module, module._pantrova_order_totals(handle, json))),
  );
}

export function freeOutletModel(handle: number): void {
  loadedEngine()._pantrova_free_outlet(handle);
}
