import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../..');

// The build folder's executables and UI build; PANTROVA_BIN_DIR and
// PANTROVA_UI_DIST point elsewhere for a private build.
export const binDir = process.env.PANTROVA_BIN_DIR ?? resolve(repoRoot, 'build/bin');
// A build folder whose pantrova-cloud crashes when stopped (made by the native build).
export const crashingBinDir =
  process.env.PANTROVA_CRASHING_BIN_DIR ?? resolve(binDir, '../harness/crash-on-sigterm');
export const uiDist = process.env.PANTROVA_UI_DIST ?? resolve(repoRoot, 'build/ui-dist');
// Screenshots for people to look at, beside the UI build (build/screens).
export const screensDir = process.env.PANTROVA_SCREENS_DIR ?? resolve(dirname(uiDist), 'screens');
export const seedFile = resolve(repoRoot, 'cloud/seed/demo.json');
export const chromiumPath = process.env.PANTROVA_CHROMIUM ?? '/usr/bin/chromium';

export function requireFile(path: string, what: string): string {
  if (!existsSync(path)) throw new Error(`${what} not found at ${path}: build the project first`);
  return path;
}
