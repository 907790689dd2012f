import { describe, expect, it, vi } from 'vitest';
import { callEngine, loadEngine } from './engine';
import { divideHalfAway, toPaise } from './money';
import { channelForOrderType, clockAt, parseTimeOfDay } from './pricing';
import { computeBillTotals } from './totals';

describe('engine errors as TypeScript errors', () => {
  it.each([
    { what: 'NaN rupees', call: () => toPaise(Number.NaN), message: 'Invalid amount: NaN' },
    { what: 'infinite rupees', call: () => toPaise(-Infinity), message: 'Invalid amount: -Infinity' },
    { what: 'zero divisor', call: () => divideHalfAway(1, 0), message: 'Divisor must be positive' },
    {
      what: 'a line without quantity',
      call: () => computeBillTotals({ lines: [{ id: 'L1', quantity: 0, unitPrice: 10 }] }),
      message: 'Line L1: quantity must be > 0',
    },
    { what: 'a time of day that is not one', call: () => parseTimeOfDay('9pm'), message: 'Invalid time: 9pm' },
  ])('a range error ($what) is a RangeError with the engine message', ({ call, message }) => {
    expect(call).toThrow(new RangeError(message));
    expect(call).toThrow(RangeError);
  });

  it.each([
    { what: 'a missing field', operation: 'to-paise', input: {}, message: 'rupees is missing' },
    // Not taken for "none": a broken figure is refused.
    {
      what: 'a service charge that is not a number',
      operation: 'compute-bill-totals',
      input: { lines: [{ id: 'L1', quantity: 1, unitPrice: 10 }], serviceChargePct: Number.NaN },
      message: 'serviceChargePct must be a number',
    },
    {
      what: 'an infinite tax rate',
      operation: 'compute-bill-totals',
      input: { lines: [{ id: 'L1', quantity: 1, unitPrice: 10, tax: { id: 'g', type: 'GST_EXCLUSIVE', cgstPct: Infinity, sgstPct: 2.5 } }] },
      message: 'lines[0].tax.cgstPct must be a number',
    },
    { what: 'an unknown operation', operation: 'no-such', input: {}, message: 'Unknown operation: no-such' },
    { what: 'input that is not an object', operation: 'to-paise', input: [1], message: 'Input must be a JSON object' },
  ])('an input error ($what) is a TypeError', ({ operation, input, message }) => {
    const call = () => callEngine(operation, input);
    expect(call).toThrow(TypeError);
    expect(call).toThrow(message);
  });
});

describe('typed answers', () => {
  it('gives the minute of the day and the price channel of an order type', () => {
    expect(parseTimeOfDay('22:15')).toBe(1335);
    expect(channelForOrderType('TAKEAWAY')).toBe('TAKEAWAY');
    expect(channelForOrderType('DINE_IN')).toBe('DINE_IN');
  });
});

describe('loading', () => {
  it('refuses calls before loadEngine and serves them after', async () => {
    vi.resetModules();
    const fresh = await import('./engine');
    expect(fresh.isEngineLoaded()).toBe(false);
    expect(() => fresh.callEngine('to-paise', { rupees: 1 })).toThrow(/not loaded yet/);
    await fresh.loadEngine({ wasmBinary: await wasmBytes() });
    expect(fresh.callEngine('to-paise', { rupees: 0.57 })).toEqual({ paise: 57 });
  });

  it('loads once however often it is asked', () => {
    expect(loadEngine()).toBe(loadEngine());
  });
});

async function wasmBytes(): Promise<Uint8Array> {
  const { readFileSync } = await import('node:fs');
  const { resolve } = await import('node:path');
  return readFileSync(resolve(process.env.PANTROVA_WASM_DIR ?? '../build/wasm', 'engine.wasm'));
}

describe('strings and sizes across the boundary', () => {
  it('keeps text that is not ASCII intact', () => {
    const id = 'पनीर टिक्का · ₹ "half"';
    const totals = computeBillTotals({ lines: [{ id, quantity: 1, unitPrice: 10 }], rounding: 'NONE' });
    expect(totals.lines[0]?.id).toBe(id);
  });

  it('takes an input of megabytes (memory grows)', () => {
    const lines = Array.from({ length: 20000 }, (_, i) => ({
      id: `line-${i}-${'x'.repeat(80)}`,
      quantity: 1,
      unitPrice: 1.25,
    }));
    const totals = computeBillTotals({ lines, rounding: 'NONE' });
    expect(totals.itemsGross).toBe(25000);
    expect(totals.lines).toHaveLength(20000);
  });
});

describe('clockAt through the Intl time zones', () => {
  const systemZone = new Intl.DateTimeFormat().resolvedOptions().timeZone;
  it.each([
    { moment: '2024-12-25T15:35:00Z', zone: 'Asia/Kolkata', clock: { isoDayOfWeek: 3, minuteOfDay: 21 * 60 + 5 } },
    { moment: '2024-12-24T18:30:00Z', zone: 'Asia/Kolkata', clock: { isoDayOfWeek: 3, minuteOfDay: 0 } },
    { moment: '2024-12-24T18:30:00Z', zone: null, clock: { isoDayOfWeek: 3, minuteOfDay: 0 } },
    { moment: '2024-12-24T18:30:00Z', zone: '', clock: { isoDayOfWeek: 3, minuteOfDay: 0 } },
    { moment: '2024-07-01T03:59:00Z', zone: 'America/New_York', clock: { isoDayOfWeek: 7, minuteOfDay: 23 * 60 + 59 } },
    { moment: '2024-01-01T04:59:00Z', zone: 'America/New_York', clock: { isoDayOfWeek: 7, minuteOfDay: 23 * 60 + 59 } },
    { moment: Date.UTC(2024, 11, 29, 23, 0), zone: 'UTC', clock: { isoDayOfWeek: 7, minuteOfDay: 23 * 60 } },
  ])('$moment in $zone', ({ moment, zone, clock }) => {
    expect(clockAt(moment, zone)).toEqual(clock);
  });

  it('falls back to the computer zone for a name that is no zone', () => {
    const moment = '2024-12-25T15:35:00Z';
    expect(clockAt(moment, 'Not/AZone')).toEqual(clockAt(moment, systemZone));
    // Intl would read the abbreviation as Kolkata; the native engine as nothing.
    expect(clockAt('2024-12-25T20:00:00Z', 'IST')).toEqual(clockAt('2024-12-25T20:00:00Z', systemZone));
  });

  it('reads a zone name in any letter case', () => {
    expect(clockAt('2024-12-25T15:35:00Z', 'asia/KOLKATA')).toEqual({ isoDayOfWeek: 3, minuteOfDay: 21 * 60 + 5 });
  });
});
