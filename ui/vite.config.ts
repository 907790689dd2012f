import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, statSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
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

// The public files made at build time; only their sources are kept in the repository.
const publicDir = resolve(uiRoot, 'public');
const brandDir = resolve(uiRoot, '../assets/brand');
const brandImages: ReadonlyArray<{ file: string; svg: string; width: number }> = [
  { file: 'brand/pantrova-logo-348.png', svg: 'pantrova-logo.svg', width: 348 },
  { file: 'brand/pantrova-logo-white-348.png', svg: 'pantrova-logo-white.svg', width: 348 },
  { file: 'brand/pantrova-mark-96.png', svg: 'pantrova-mark.svg', width: 96 },
  { file: 'brand/pantrova-mark-white-96.png', svg: 'pantrova-mark-white.svg', width: 96 },
  { file: 'brand/favicon-32.png', svg: 'pantrova-mark.svg', width: 32 },
  { file: 'brand/icon-192.png', svg: 'pantrova-mark.svg', width: 192 },
  { file: 'brand/icon-512.png', svg: 'pantrova-mark.svg', width: 512 },
  { file: 'brand/apple-touch-icon.png', svg: 'pantrova-app-icon.svg', width: 180 },
];
// One variable-weight file per family and subset.
const webFonts: ReadonlyArray<{ file: string; from: string }> = [
  { file: 'fonts/inter-latin.woff2', from: '@fontsource-variable/inter/files/inter-latin-wght-normal.woff2' },
  { file: 'fonts/inter-latin-ext.woff2', from: '@fontsource-variable/inter/files/inter-latin-ext-wght-normal.woff2' },
  {
    file: 'fonts/montserrat-latin.woff2',
    from: '@fontsource-variable/montserrat/files/montserrat-latin-wght-normal.woff2',
  },
  {
    file: 'fonts/montserrat-latin-ext.woff2',
    from: '@fontsource-variable/montserrat/files/montserrat-latin-ext-wght-normal.woff2',
  },
];

function isOutOfDate(target: string, source: string): boolean {
  return !existsSync(target) || statSync(target).mtimeMs < statSync(source).mtimeMs;
}

function makePublicAssets(): Plugin {
  return {
    name: 'pantrova-public-assets',
    apply: (_config, env) => env.mode !== 'test', // the unit tests load neither images nor fonts
    buildStart() {
      for (const { file, svg, width } of brandImages) {
        const source = resolve(brandDir, svg);
        const target = resolve(publicDir, file);
        if (!isOutOfDate(target, source)) continue;
        mkdirSync(dirname(target), { recursive: true });
        try {
          execFileSync('rsvg-convert', ['--width', String(width), '--keep-aspect-ratio', '--output', target, source]);
        } catch (error) {
          this.error(`could not render ${file} from assets/brand/${svg} with rsvg-convert (librsvg2-bin): ${String(error)}`);
        }
      }
      for (const { file, from } of webFonts) {
        const source = resolve(uiRoot, 'node_modules', from);
        const target = resolve(publicDir, file);
        if (!existsSync(source)) this.error(`${from} not found: run "npm ci" first`);
        if (!isOutOfDate(target, source)) continue;
        mkdirSync(dirname(target), { recursive: true });
        copyFileSync(source, target);
      }
    },
  };
}

export default defineConfig({
  plugins: [react(), requireEngineBuild(), makePublicAssets()],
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
