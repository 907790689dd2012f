import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));
// engine.js and engine.wasm come from the CMake build (engine/wasm).
const wasmDir = resolve(uiRoot, process.env.PANTROVA_WASM_DIR ?? '../build/wasm');

function requireEngineBuild(): Plugin {
  return {
    name: 'pantrova-require-engine-build',
    buildStart() {
      for (const file of ['engine.js', 'engine.wasm']) {
        if (!existsSync(resolve(wasmDir, file))) {
          this.error(`${file} not found in ${wasmDir}: run "cmake --build build" first (or set PANTROVA_WASM_DIR)`);
        }
      }
    },
  };
}

export default defineConfig({
  plugins: [react(), requireEngineBuild()],
  resolve: { alias: { '@pantrova/engine-wasm': wasmDir } },
  server: { fs: { allow: [uiRoot, wasmDir] } },
  build: {
    // engine.wasm stays a file of its own: the page's security policy refuses data: URLs.
    assetsInlineLimit: (file) => (file.endsWith('.wasm') ? false : undefined),
  },
  test: {
    environment: 'node',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['./vitest.setup.ts'],
    env: { PANTROVA_WASM_DIR: wasmDir },
  },
});
