import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { searchMenu } from './menuSearch';
import { splitQuantity } from './quickEntry';
import { enterAction, moveHighlight, outOfStockWarning, type HighlightKey } from './searchKeys';

const menu = buildMenuIndex({
  outlet: { id: 'o', outletName: 'MG Road', version: 1 },
  items: [
    { id: 'tikka', name: 'Paneer Tikka', shortcode: '101', sortOrder: 1, basePrice: 220 },
    { id: 'kadhai', name: 'Kadhai Paneer', shortcode: '102', sortOrder: 2, basePrice: 240 },
    { id: 'puri', name: 'Pani Puri', shortcode: 'PP', sortOrder: 3, basePrice: 60 },
    { id: 'dal', name: 'Dal Tadka', shortcode: 'dt', sortOrder: 4, basePrice: 180, isInStock: false },
  ],
  categories: [],
} as unknown as OutletData);

// The results on screen: caught up with the input, or still for an older text.
function onScreen(input: string, caughtUp: boolean, highlight = 0) {
  const text = caughtUp ? splitQuantity(input).text : '';
  return { text, results: searchMenu(menu, text), highlight };
}

describe('enterAction', () => {
  it.each([
    // A short-code entry picks its dish at once, even before the results catch up.
    ['101*2', false, 0, ['tikka', 2]],
    ['dt', true, 0, ['dal', 1]],
    ['Pp*0.5', false, 0, ['puri', 0.5]],
    // A quantity after a search text picks the highlighted result.
    ['101 * 1.5', true, 0, ['tikka', 1.5]],
    ['pan*3', true, 1, ['tikka', 3]],
    ['pan', true, 9, ['kadhai', 1]], // a stale highlight is clamped to the results
    // Results behind the typing: a whole code as the results will rank it, else the best name.
    ['pan', false, 0, ['puri', 1]],
    ['kadhai pan*2', false, 0, ['kadhai', 2]],
    ['101 * 1.5', false, 0, ['tikka', 1.5]],
    ['10 * 2', false, 0, 'No item matches “10”'],
    // 101*0 is no entry and no quantity: searched as typed.
    ['101*0', true, 0, 'No item matches “101*0”'],
    ['999*2', true, 0, 'No item matches “999”'],
    ['', true, 0, null],
    ['  ', false, 0, null],
    ['*', true, 0, null],
  ])('%j (caught up %s, highlight %d) → %j', (input, caughtUp, highlight, expected) => {
    const action = enterAction(menu, input, onScreen(input, caughtUp, highlight));
    if (expected === null) expect(action).toEqual({ kind: 'nothing' });
    else if (typeof expected === 'string') expect(action).toEqual({ kind: 'noMatch', message: expected });
    else expect(action).toMatchObject({ kind: 'pick', item: { id: expected[0] }, quantity: expected[1] });
  });
});

describe('outOfStockWarning', () => {
  it('warns only for a dish marked out of stock', () => {
    expect(outOfStockWarning(menu.itemsById.get('dal')!)).toBe('Dal Tadka is out of stock');
    expect(outOfStockWarning(menu.itemsById.get('tikka')!)).toBeNull();
  });
});

describe('moveHighlight', () => {
  const grid = { columns: 4, count: 10, cursorAtEnd: true };
  it.each<[number, HighlightKey, Partial<typeof grid>, number | null]>([
    [0, 'ArrowDown', {}, 4],
    [8, 'ArrowDown', {}, 9], // clamped to the last result
    [5, 'ArrowUp', {}, 1],
    [2, 'ArrowUp', {}, 0],
    [3, 'ArrowRight', {}, 4],
    [9, 'ArrowRight', {}, 9],
    [3, 'ArrowRight', { cursorAtEnd: false }, null], // the cursor moves in the text
    [3, 'ArrowLeft', {}, 2],
    [0, 'ArrowLeft', {}, null],
    [0, 'ArrowDown', { count: 0 }, null],
  ])('from %d, %s on %j → %j', (from, key, change, to) => {
    expect(moveHighlight(from, key, { ...grid, ...change })).toBe(to);
  });
});
