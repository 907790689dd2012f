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

// Copies text into the module's memory for the duration of use.
function withCString<T>(module: EngineModule, text: string, use: (pointer: number) => T): T {
  const bytes = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(bytes);
  try {
    module.stringToUTF8(text, pointer, bytes);
    return use(pointer);
  } finally {
    module._free(pointer);
  }
}

function takeReply(module: EngineModule, reply: number): RawReply {
  try {
    const status = STATUS_BY_CODE[module._pantrova_reply_status(reply)] ?? 'internal';
    return { status, answer: JSON.parse(module.UTF8ToString(module._pantrova_reply_text(reply))) };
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

// The answer as it came, errors included: for the shared case files.
export function callEngineRaw(operation: string, input: unknown): RawReply {
  const module = loadedEngine();
  return withCString(module, operation, (op) =>
    withCString(module, JSON.stringify(input), (json) => takeReply(module, module._pantrova_call(op, json))),
  );
}

// A range error of the engine becomes a RangeError with its message, bad input a TypeError.
export function callEngine<T>(operation: string, input: unknown): T {
  return unwrap<T>(callEngineRaw(operation, input));
}

export function loadOutletModel(bootstrap: unknown): number {
  const module = loadedEngine();
  const reply = withCString(module, JSON.stringify(bootstrap), (json) =>
    takeReply(module, module._pantrova_load_outlet(json)),
  );
  return unwrap<{ handle: number }>(reply).handle;
}

export function outletOrderTotals<T>(handle: number, input: unknown): T {
  const module = loadedEngine();
  return unwrap<T>(
    withCString(module, JSON.stringify(input), (json) => takeReply(module, module._pantrova_order_totals(handle, json))),
  );
}

export function freeOutletModel(handle: number): void {
  loadedEngine()._pantrova_free_outlet(handle);
}
