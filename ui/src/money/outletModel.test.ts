import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { callEngine } from './engine';
import type { CartDraftForTotals, OrderForTotals, OrderTotals, OutletBootstrap } from './totalsRecords';
import { loadOutlet } from './outletModel';

function engineTestFile<T>(path: string): T {
  return JSON.parse(readFileSync(fileURLToPath(new URL(`../../../engine/tests/${path}`, import.meta.url)), 'utf8')) as T;
}

interface OrderTotalsCase {
  name: string;
  operation: string;
  input: { outlet: OutletBootstrap; order?: OrderForTotals | null; draft?: CartDraftForTotals | null; now: string };
  output?: OrderTotals;
}

const demoOutlet = engineTestFile<OutletBootstrap>('fixtures/demo-outlet.json');
const HAPPY_HOUR = '2024-12-25T12:30:00Z'; // 18:00 on a Wednesday in Indiranagar
const LUNCH = '2024-12-25T07:00:00Z';

const demoDrafts: { name: string; draft: CartDraftForTotals; now: string }[] = [
  {
    name: 'dine-in at a table with service charge by default and a liquor line',
    now: HAPPY_HOUR,
    draft: {
      orderType: 'DINE_IN',
      tableId: 't1',
      lines: [
        { key: 'k1', menuItemId: 'paneer-tikka', quantity: 2 },
        { key: 'k2', menuItemId: 'kingfisher-650', quantity: 1 },
        { key: 'k3', menuItemId: 'gulab-jamun', quantity: 1 },
      ],
    },
  },
  {
    name: 'takeaway with a variant, modifiers, an open price and a code',
    now: LUNCH,
    draft: {
      orderType: 'TAKEAWAY',
      couponCode: ' welcome10 ',
      lines: [
        { key: 'k1', menuItemId: 'chicken-biryani', variantId: 'biryani-half', quantity: 1 },
        { key: 'k2', menuItemId: 'butter-naan', modifierIds: ['extra-butter', 'garlic'], quantity: 3 },
        { key: 'k3', menuItemId: 'catch-of-the-day', openPrice: 450.5, quantity: 1 },
        { key: 'k4', menuItemId: 'masala-chaas', quantity: 1.5, isNc: true },
      ],
    },
  },
  {
    name: 'delivery with a manual discount',
    now: LUNCH,
    draft: {
      orderType: 'DIRECT_DELIVERY',
      discount: { kind: 'PERCENT', value: 15 },
      lines: [{ key: 'k1', menuItemId: 'dal-makhani', quantity: 2 }],
    },
  },
];

describe('outlet handle', () => {
  it.each(demoDrafts)('demo outlet: $name equals the order-totals operation', ({ draft, now }) => {
    const outlet = loadOutlet(demoOutlet);
    try {
      const expected = callEngine<OrderTotals>('order-totals', { outlet: demoOutlet, order: null, draft, now });
      expect(expected.grandTotal).toBeGreaterThan(0);
      expect(outlet.orderTotals(null, draft, now)).toEqual(expected);
    } finally {
      outlet.dispose();
    }
  });

  const cases = engineTestFile<OrderTotalsCase[]>('cases/totals.json').filter(
    (c) => c.operation === 'order-totals' && c.output !== undefined,
  );
  it.each(cases)('shared case: $name', ({ input, output }) => {
    const outlet = loadOutlet(input.outlet);
    expect(outlet.orderTotals(input.order, input.draft, input.now)).toEqual(output);
    outlet.dispose();
  });

  it('serves many carts from one load, and other handles after one is disposed', () => {
    const first = loadOutlet(demoOutlet);
    const second = loadOutlet(demoOutlet);
    const [a, b] = demoDrafts.map(({ draft, now }) => first.orderTotals(null, draft, now));
    expect(a).not.toEqual(b);
    first.dispose();
    first.dispose();
    expect(() => first.orderTotals(null, demoDrafts[0]!.draft, LUNCH)).toThrow(/disposed/);
    expect(second.orderTotals(null, demoDrafts[0]!.draft, HAPPY_HOUR)).toEqual(a);
    second.dispose();
  });

  it('raises the engine errors of loading and of totals', () => {
    expect(() => loadOutlet({} as OutletBootstrap)).toThrow(new TypeError('outlet is missing'));
    const outlet = loadOutlet(demoOutlet);
    const badLine: CartDraftForTotals = { lines: [{ key: 'k1', menuItemId: 'dal-makhani', quantity: 0 }] };
    expect(() => outlet.orderTotals(null, badLine, LUNCH)).toThrow(RangeError);
    expect(() => outlet.orderTotals(null, demoDrafts[0]!.draft, 'not a time')).toThrow(TypeError);
    outlet.dispose();
  });
});
