import { describe, expect, it } from 'vitest';
import type { CartLine } from '../../cloud/records/orderRecords';
import {
  addCartLine,
  chargeAllCartLines,
  markCartLinesNoCharge,
  removeCartLines,
  replaceCartLine,
  setCartLineQuantity,
  type NewCartLine,
} from './cartLines';
import { plainDal } from './cartFixtures';

const paneer: NewCartLine = {
  ...plainDal,
  menuItemId: 'dish-paneer',
  variantId: 'half',
  modifierIds: ['extra-cheese', 'no-onion'],
};

function keys(prefix = 'k') {
  let next = 0;
  return () => `${prefix}${++next}`;
}

function cartOf(...lines: NewCartLine[]): CartLine[] {
  const key = keys('line');
  return lines.reduce<CartLine[]>((cart, line) => addCartLine(cart, line, key), []);
}

describe('adding a line', () => {
  it.each<[string, Partial<NewCartLine>, Partial<NewCartLine>]>([
    ['modifiers in another order', {}, { modifierIds: ['no-onion', 'extra-cheese'] }],
    ['an absent note and an empty one', { notes: null }, { notes: '' }],
    ['the same note', { notes: 'less spicy' }, { notes: 'less spicy' }],
    ['the same seat, course and hold', { seatNumber: 2, courseNumber: 2, hold: true }, { seatNumber: 2, courseNumber: 2, hold: true }],
  ])('merges the same dish with %s', (_case, first, second) => {
    const cart = cartOf({ ...paneer, ...first }, { ...paneer, ...second, quantity: 2 });
    expect(cart).toHaveLength(1);
    expect(cart[0]).toMatchObject({ key: 'line1', quantity: 3 });
  });

  it.each<[string, Partial<NewCartLine>, Partial<NewCartLine>]>([
    ['another dish', {}, { menuItemId: 'dish-dal' }],
    ['another variant', {}, { variantId: 'full' }],
    ['no variant', {}, { variantId: null }],
    ['a modifier less', {}, { modifierIds: ['no-onion'] }],
    ['another modifier of the same count', {}, { modifierIds: ['no-onion', 'extra-butter'] }],
    ['another note', { notes: 'less spicy' }, { notes: 'no salt' }],
    ['a note and none', { notes: 'less spicy' }, {}],
    ['another seat', { seatNumber: 1 }, { seatNumber: 2 }],
    ['another course', {}, { courseNumber: 2 }],
    ['hold', {}, { hold: true }],
    ['no charge on the new line', {}, { isNc: true, ncReason: 'Tasting' }],
    ['no charge on both lines', { isNc: true, ncReason: 'Tasting' }, { isNc: true, ncReason: 'Tasting' }],
    ['the same open price', { openPrice: 120 }, { openPrice: 120 }],
    ['an open price on the new line', {}, { openPrice: 120 }],
  ])('keeps a second line for %s', (_case, first, second) => {
    const cart = cartOf({ ...paneer, ...first }, { ...paneer, ...second });
    expect(cart.map((line) => [line.key, line.quantity])).toEqual([
      ['line1', 1],
      ['line2', 1],
    ]);
  });

  it('adds weighed quantities to three decimals', () => {
    const cart = cartOf({ ...paneer, quantity: 0.1 }, { ...paneer, quantity: 0.2 }, { ...paneer, quantity: 0.0004 });
    expect(cart[0]!.quantity).toBe(0.3);
  });

  it('leaves a line of a send without answer as it was sent, and merges into another match', () => {
    const cart = cartOf(paneer, { ...paneer, notes: 'no onion' });
    const sent = [cart[0]!.key];
    const once = addCartLine(cart, paneer, () => 'line3', sent);
    expect(once.map((line) => [line.key, line.quantity])).toEqual([['line1', 1], ['line2', 1], ['line3', 1]]);
    const twice = addCartLine(once, paneer, () => 'line4', sent);
    expect(twice.map((line) => [line.key, line.quantity])).toEqual([['line1', 1], ['line2', 1], ['line3', 2]]);
  });

  it('merges into the matching line, not the first one', () => {
    const cart = cartOf(paneer, { ...paneer, menuItemId: 'dish-dal' }, { ...paneer, menuItemId: 'dish-dal' });
    expect(cart.map((line) => [line.menuItemId, line.quantity])).toEqual([
      ['dish-paneer', 1],
      ['dish-dal', 2],
    ]);
  });
});

describe('changing the lines', () => {
  const cart = cartOf(paneer, { ...paneer, menuItemId: 'dish-dal', quantity: 2 }, { ...paneer, menuItemId: 'dish-lassi' });

  it.each([
    { typed: 5, weighed: false, quantity: 5 },
    { typed: 0, weighed: false, quantity: 1 },
    { typed: 2.6, weighed: false, quantity: 3 },
    { typed: 1200, weighed: false, quantity: 999 },
    { typed: 0.05, weighed: true, quantity: 0.1 },
    { typed: 0.30000000000000004, weighed: true, quantity: 0.3 },
    { typed: 1.2345, weighed: true, quantity: 1.235 },
    { typed: 1000, weighed: true, quantity: 999 },
  ])('the stepper sets $typed as $quantity (weighed: $weighed)', ({ typed, weighed, quantity }) => {
    const changed = setCartLineQuantity(cart, 'line2', typed, weighed);
    expect(changed.map((line) => line.quantity)).toEqual([1, quantity, 1]);
  });

  it('a line changed in the dish dialog keeps its key and place', () => {
    const changed = replaceCartLine(cart, 'line2', { ...paneer, menuItemId: 'dish-dal', variantId: 'full', notes: 'tadka' });
    expect(changed.map((line) => line.key)).toEqual(['line1', 'line2', 'line3']);
    expect(changed[1]).toMatchObject({ key: 'line2', variantId: 'full', notes: 'tadka', quantity: 1 });
  });

  it('removes exactly the given lines', () => {
    expect(removeCartLines(cart, ['line1', 'line3', 'line-gone']).map((line) => line.key)).toEqual(['line2']);
  });

  it('marks the toggled lines no-charge with the trimmed reason, and charges them all again', () => {
    const marked = markCartLinesNoCharge(cart, ['line1', 'line3'], '  Owner guest ');
    expect(marked.map((line) => [line.isNc, line.ncReason])).toEqual([
      [true, 'Owner guest'],
      [false, null],
      [true, 'Owner guest'],
    ]);
    expect(chargeAllCartLines(marked).map((line) => [line.isNc, line.ncReason])).toEqual([
      [false, null],
      [false, null],
      [false, null],
    ]);
  });

  it('a no-charge line no longer takes further portions of its dish', () => {
    const marked = markCartLinesNoCharge(cart, ['line1'], 'Tasting');
    const added = addCartLine(marked, paneer, () => 'line4');
    expect(added.map((line) => [line.key, line.quantity, line.isNc])).toEqual([
      ['line1', 1, true],
      ['line2', 2, false],
      ['line3', 1, false],
      ['line4', 1, false],
    ]);
  });
});
