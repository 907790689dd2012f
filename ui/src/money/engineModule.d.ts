// The emscripten factory that engine/wasm builds (engine.js beside engine.wasm).
declare module '@pantrova/engine-wasm/engine.js' {
  export interface EngineModuleOptions {
    // The module never guesses where engine.wasm lives: pass its bytes or its URL.
    wasmBinary?: ArrayBuffer | Uint8Array;
    locateFile?: (path: string, prefix: string) => string;
  }

  // Pointers into the module's memory are plain numbers.
  export interface EngineModule {
    _malloc(bytes: number): number;
    _free(pointer: number): void;
    _pantrova_call(operation: number, input: number): number;
    _pantrova_call_sized(operation: number, input: number, inputBytes: number): number;
    _pantrova_load_outlet(bootstrap: number): number;
    _pantrova_order_totals(handle: number, input: number): number;
    _pantrova_free_outlet(handle: number): void;
    _pantrova_reply_status(reply: number): number;
    _pantrova_reply_text(reply: number): number;
    _pantrova_reply_length(reply: number): number; // bytes of the reply's text, without the NUL
    _pantrova_reply_free(reply: number): void;
    HEAPU8: Uint8Array; // the module's memory; replaced when it grows
  }

  const createEngineModule: (options?: EngineModuleOptions) => Promise<EngineModule>;
  export default createEngineModule;
}
