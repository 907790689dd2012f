// The engine's shared case files, run through engine.wasm: the native suite runs
// the same files, so the two builds cannot drift apart.
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { callEngineRaw } from './engine';

interface EngineCase {
  name: string;
  operation: string;
  input: unknown;
  output?: unknown;
  error?: { kind: string; message: string };
}

const casesDir = fileURLToPath(new URL('../../../engine/tests/cases', import.meta.url));
const caseFiles = readdirSync(casesDir)
  .filter((file) => file.endsWith('.json'))
  .sort();

describe('shared engine cases through engine.wasm', () => {
  it('finds the case files', () => {
    expect(caseFiles).toContain('money.json');
  });

  it.each(caseFiles)('%s', (file) => {
    const cases = JSON.parse(readFileSync(resolve(casesDir, file), 'utf8')) as EngineCase[];
    expect(cases.length).toBeGreaterThan(0);
    for (const c of cases) {
      const reply = callEngineRaw(c.operation, c.input);
      const expected = c.error
        ? { status: c.error.kind, answer: { error: c.error } }
        : { status: 'ok', answer: c.output };
      expect.soft(reply, c.name).toEqual(expected);
    }
  });
});
