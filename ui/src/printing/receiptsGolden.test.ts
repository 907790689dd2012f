// The engine's reviewed receipt files, laid out and encoded through engine.wasm
// by the façade: the native suite checks the same files, so a bill printed from
// the counter and one printed by the cloud service agree byte for byte.
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { billEscPos, billEscPosBytes, billLayout, encodeEscPos, kotLayout } from './receipts';
import type {
  BillPrintData,
  KotPrintData,
  PrintDocument,
  PrintLine,
  ReceiptTemplate,
  RegionalBitmap,
  RegionalRasteriser,
} from './receiptRecords';

interface LayoutCall {
  settings: ReceiptTemplate;
  bill?: BillPrintData;
  kot?: KotPrintData;
  paperWidthMm?: number;
  cut?: string;
  openDrawer?: boolean;
  beep?: boolean;
}

interface GoldenInput {
  layout: 'bill-layout' | 'kot-layout';
  input: LayoutCall;
  copies?: number;
  bitmaps?: Record<string, RegionalBitmap>; // by line index; a line without one is not drawn
}

const goldenDir = fileURLToPath(new URL('../../../engine/tests/golden/receipts', import.meta.url));
const names = readdirSync(goldenDir)
  .filter((file) => file.endsWith('.input.json'))
  .map((file) => file.slice(0, -'.input.json'.length))
  .sort();

function readGolden(name: string, suffix: string): string {
  return readFileSync(resolve(goldenDir, name + suffix), 'utf8');
}

function layOut({ layout, input }: GoldenInput): PrintDocument {
  const { settings, bill, kot, ...options } = input;
  if (layout === 'bill-layout' && bill) return billLayout(bill, settings, options);
  if (layout === 'kot-layout' && kot) return kotLayout(kot, settings, options);
  throw new Error(`unknown layout ${layout}`);
}

// Hands out the file's bitmaps for exactly the lines they were drawn for.
function goldenRasteriser(document: PrintDocument, bitmaps: Record<string, RegionalBitmap>): RegionalRasteriser {
  const byLine = new Map<PrintLine, RegionalBitmap>();
  for (const [index, bitmap] of Object.entries(bitmaps)) {
    const line = document.lines[Number(index)];
    if (line) byLine.set(line, bitmap);
  }
  return (line) => byLine.get(line) ?? null;
}

describe('golden receipts through engine.wasm', () => {
  it('finds the golden files, regional bitmaps among them', () => {
    expect(names.length).toBeGreaterThan(0);
    const inputs = names.map((name) => JSON.parse(readGolden(name, '.input.json')) as GoldenInput);
    expect(inputs.some((input) => input.bitmaps)).toBe(true);
  });

  it.each(names)('%s', (name) => {
    const golden = JSON.parse(readGolden(name, '.input.json')) as GoldenInput;
    const document = layOut(golden);
    expect(document).toEqual(JSON.parse(readGolden(name, '.document.json')));

    const rasterise = golden.bitmaps ? goldenRasteriser(document, golden.bitmaps) : undefined;
    const bytes = Buffer.from(encodeEscPos(document, golden.copies ?? 1, rasterise), 'base64');
    expect(bytes).toEqual(Buffer.from(readGolden(name, '.escpos.b64').trim(), 'base64'));
  });

  it.each(names.filter((name) => name.startsWith('bill-')))('%s in one call', (name) => {
    const golden = JSON.parse(readGolden(name, '.input.json')) as GoldenInput;
    const { settings, bill, ...options } = golden.input;
    if (!bill) throw new Error(`${name} has no bill`);
    const printed = billEscPos(bill, settings, { ...options, copies: golden.copies ?? 1 });
    expect(printed.document).toEqual(JSON.parse(readGolden(name, '.document.json')));
    const expectedBytes = Buffer.from(readGolden(name, '.escpos.b64').trim(), 'base64');
    expect(Buffer.from(printed.base64, 'base64')).toEqual(expectedBytes);
    expect(billEscPosBytes(bill, settings, { ...options, copies: golden.copies ?? 1 })).toBe(printed.base64);
  });
});
