// The native pantrova-engine command and engine.wasm against each other over
// seeded random carts: dates up to 2100, zones with and without daylight
// saving, names in odd spellings and names that are no zone. The cloud prices
// with the one, the counter with the other; any difference is a fault.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { callEngineRaw, type RawReply } from './engine';

const uiRoot = fileURLToPath(new URL('../..', import.meta.url));
const nativeEngine = resolve(uiRoot, process.env.PANTROVA_BIN_DIR ?? '../build/bin', 'pantrova-engine');

const STATUS_BY_EXIT: Record<number, RawReply['status']> = { 0: 'ok', 1: 'range', 2: 'input' };

function callNative(operation: string, input: unknown): RawReply {
  const run = spawnSync(nativeEngine, [operation], { input: JSON.stringify(input), encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: STATUS_BY_EXIT[run.status ?? -1] ?? 'internal', answer: JSON.parse(run.stdout) as unknown };
}

// mulberry32: small, seeded, the same run on every machine.
function randomSource(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (low: number, high: number) => low + Math.floor(next() * (high - low + 1));
  const pick = <T>(items: readonly T[]): T => items[int(0, items.length - 1)] as T;
  return { next, int, pick };
}
type Random = ReturnType<typeof randomSource>;

// Zones whose rules the IANA database has not changed for years, so that the
// system's files and the browser's copy agree on them: daylight saving north
// and south, half and quarter hours, a winter "daylight" time (Dublin), changes
// at 24:00 (Santiago), at negative hours (Nuuk) and at 26:00 (Jerusalem).
const ZONES = [
  'Asia/Kolkata', 'America/New_York', 'Europe/London', 'Australia/Sydney', 'Australia/Lord_Howe',
  'Asia/Kathmandu', 'Pacific/Chatham', 'America/St_Johns', 'Europe/Berlin', 'Europe/Dublin',
  'America/Santiago', 'America/Nuuk', 'Asia/Jerusalem', 'America/Havana', 'Pacific/Auckland',
  'America/Los_Angeles', 'Asia/Dubai', 'Asia/Tokyo', 'UTC', 'Etc/GMT-14', 'Etc/GMT+12',
  // links
  'Asia/Calcutta', 'US/Eastern', 'GB', 'Australia/NSW', 'EST5EDT',
] as const;
// Names that are no zone: both builds must refuse them alike.
const NOT_ZONES = ['IST', 'PST', 'EST ', 'Asia/Kolkatta', '+05:30', 'Asia', 'Local', 'Mars/Olympus_Mons'] as const;

function oddSpelling(random: Random, zone: string): string {
  switch (random.int(0, 3)) {
    case 0: return zone.toLowerCase();
    case 1: return zone.toUpperCase();
    case 2: return [...zone].map((c) => (random.int(0, 1) ? c.toUpperCase() : c.toLowerCase())).join('');
    default: return zone;
  }
}

function zoneName(random: Random): string | null {
  const roll = random.int(0, 19);
  if (roll === 0) return null; // the default zone
  if (roll <= 2) return random.pick(NOT_ZONES);
  return oddSpelling(random, random.pick(ZONES));
}

const FROM_MS = Date.UTC(2000, 0, 1);
const TO_MS = Date.UTC(2100, 11, 31, 23, 59);

// Uniform over the century, or within hours of a Sunday in March, April,
// September, October or November, where most zones change their clocks.
function instant(random: Random): string {
  if (random.int(0, 1) === 0) return new Date(FROM_MS + Math.floor(random.next() * (TO_MS - FROM_MS))).toISOString();
  const year = random.int(2000, 2100);
  const month = random.pick([2, 3, 8, 9, 10]);
  const day = random.int(1, 31);
  const minute = random.int(-12 * 60, 36 * 60);
  return new Date(Date.UTC(year, month, day) + minute * 60_000).toISOString();
}

function timeOfDay(random: Random): string {
  return `${String(random.int(0, 23)).padStart(2, '0')}:${random.pick(['00', '15', '30', '45'])}`;
}

function randomOutlet(random: Random) {
  const days = () => [1, 2, 3, 4, 5, 6, 7].filter(() => random.int(0, 2) > 0);
  return {
    outlet: { id: 'o1', timezone: zoneName(random), settings: { rounding: 'NONE' } },
    items: [
      { id: 'beer', categoryId: 'bar', basePrice: 200 },
      { id: 'dal', categoryId: 'mains', basePrice: 240 },
      { id: 'naan', categoryId: 'breads', basePrice: 45 },
    ],
    schedules: [
      { id: 'happy', isActive: true, startTime: timeOfDay(random), endTime: timeOfDay(random), daysOfWeek: days(), discountPct: 50 },
      { id: 'lunch', isActive: true, startTime: timeOfDay(random), endTime: timeOfDay(random), daysOfWeek: days(), discountPct: 0 },
    ],
    channelPrices: [{ menuItemId: 'dal', channel: 'TAKEAWAY', scheduleId: 'lunch', price: 199 }],
    offers: [
      {
        id: 'breads', name: 'Breads 20% off', kind: 'ITEM_OFF', isActive: true,
        rule: { on: { categoryIds: ['breads'] }, percent: 20, when: { days: days(), from: timeOfDay(random), to: timeOfDay(random) } },
      },
    ],
  };
}

function randomCart(random: Random) {
  const dishes = ['beer', 'dal', 'naan'] as const;
  const lines = Array.from({ length: random.int(1, 4) }, (_, i) => ({
    key: `k${i}`, menuItemId: random.pick(dishes), quantity: random.int(1, 3),
  }));
  const items = Array.from({ length: random.int(0, 3) }, (_, i) => ({
    id: `i${i}`, menuItemId: random.pick(dishes), quantity: random.int(1, 2), unitPrice: 100, status: 'ACTIVE',
    createdAt: instant(random),
  }));
  return {
    outlet: randomOutlet(random),
    order: items.length ? { id: 'ord', orderType: 'TAKEAWAY', items } : null,
    draft: { orderType: 'TAKEAWAY', lines },
    now: instant(random),
  };
}

// Both sides' answers for each input, with the inputs that differ.
function differences(operation: string, inputs: readonly unknown[]) {
  return inputs.flatMap((input) => {
    const wasm = callEngineRaw(operation, input);
    const native = callNative(operation, input);
    return JSON.stringify(wasm) === JSON.stringify(native) ? [] : [{ input, wasm, native }];
  });
}

describe('native engine and engine.wasm over time zones', () => {
  it('finds the native command', () => {
    expect(existsSync(nativeEngine), `${nativeEngine}: build the project first`).toBe(true);
  });

  it('see every instant of the century alike in every zone spelling', () => {
    const random = randomSource(20261231);
    const inputs = Array.from({ length: 300 }, () => {
      const timezone = zoneName(random);
      // The order editor's clock falls back to the computer's own time for a
      // name that is no zone, which differs between machines by design.
      return { moment: instant(random), timezone: timezone && NOT_ZONES.includes(timezone as never) ? null : timezone };
    });
    expect(differences('clock-at', inputs)).toEqual([]);
  });

  it('price and total random carts alike, refusing the same zone names', () => {
    const random = randomSource(5042);
    const carts = Array.from({ length: 250 }, () => randomCart(random));
    expect(differences('order-totals', carts)).toEqual([]);
    // The run reaches both outcomes, or it proves nothing.
    const statuses = new Set(carts.map((cart) => callEngineRaw('order-totals', cart).status));
    expect([...statuses].sort()).toEqual(['ok', 'range']);
  });
});
