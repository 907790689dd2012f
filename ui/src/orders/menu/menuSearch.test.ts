import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletData, OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { largeOutletData } from '../../cloud/testing/largeOutlet';
import { bestNameMatch, browseMenu, scoreDish, searchMenu, SHOWN_RESULTS } from './menuSearch';

type Dish = Partial<OutletMenuItem> & { id: string; regionalName?: string };

function indexOf(items: Dish[]) {
  return buildMenuIndex({
    outlet: { id: 'o', outletName: 'MG Road', version: 1 },
    items: items.map((item) => ({ basePrice: 100, categoryId: 'main', ...item })),
    categories: [
      { id: 'main', name: 'Main' },
      { id: 'tea', name: 'Tea' },
    ],
  } as unknown as OutletData);
}

const menu = indexOf([
  { id: 'tikka', name: 'Paneer Tikka', shortcode: '101', sortOrder: 2 },
  { id: 'kadhai', name: 'Kadhai Paneer', shortcode: '102', sortOrder: 1 },
  { id: 'dosa', name: 'Plain Dosa', shortcode: '1010', sortOrder: 4 },
  { id: 'puri', name: 'Pani Puri', shortcode: 'pan', sortOrder: 9 },
  { id: 'dal', name: 'Dal Tadka', shortcode: 'DT', regionalName: 'दाल तड़का', sortOrder: 5 },
  { id: 'tea-late', name: 'Masala Tea', shortcode: 'MT3', sortOrder: 3, categoryId: 'tea' },
  { id: 'tea-early', name: 'Masala Tea', shortcode: 'MT1', sortOrder: 1, categoryId: 'tea' },
  { id: 'old', name: 'Paneer Pakora', shortcode: '103', isActive: false },
]);

const shown = (text: string) => searchMenu(menu, text).map((match) => [match.item.id, match.score]);

describe('searchMenu', () => {
  it.each([
    // An equal short code first, then names; inactive dishes never.
    ['pan', [['puri', 5000], ['tikka', 1199.1], ['kadhai', 1185], ['dosa', 44]]],
    ['PAN', [['puri', 5000], ['tikka', 1199.1], ['kadhai', 1185], ['dosa', 44]]],
    // A code that starts with the text: 3000 − its length, above any name.
    ['101', [['tikka', 5000], ['dosa', 2996]]],
    ['10', [['kadhai', 2997], ['tikka', 2997], ['dosa', 2996]]],
    ['101 ', [['tikka', 5000], ['dosa', 2996]]],
    // The regional name as typed, when no name scores more.
    ['दाल', [['dal', 900]]],
    ['dal', [['dal', 1199.4]]],
    // Equal scores in sort order.
    ['masala tea', [['tea-early', 1200], ['tea-late', 1200]]],
    ['pakora', []],
    ['', []],
    ['   ', []],
  ])('%j shows %j', (text, expected) => {
    const got = shown(text);
    expect(got.map(([id]) => id)).toEqual(expected.map(([id]) => id));
    got.forEach(([, score], k) => expect(score).toBeCloseTo(expected[k]![1] as number, 9));
  });

  it('says what matched, with the stretches to highlight', () => {
    const matches = Object.fromEntries(searchMenu(menu, 'pan').map((m) => [m.item.id, [m.field, m.ranges]]));
    expect(matches).toEqual({
      puri: ['shortcode', [[0, 3]]],
      tikka: ['name', [[0, 3]]],
      kadhai: ['name', [[7, 10]]],
      dosa: ['name', [[0, 1], [2, 3], [4, 5]]],
    });
    expect(searchMenu(menu, 'दाल').map((m) => [m.field, m.ranges])).toEqual([['regionalName', [[0, 3]]]]);
    expect(searchMenu(menu, '10')[0]).toMatchObject({ field: 'shortcode', ranges: [[0, 2]] });
  });

  it('shows the best 80 of a large menu in the order of a full sort', () => {
    const large = buildMenuIndex(largeOutletData({ dishes: 3000, seed: 7 }));
    for (const text of ['p', 'pan', 'paneer tikka', 'chk', '12', 'मसाला', 'dal  makhani', 'zzz']) {
      const expected = large.searchable
        .map((dish, position) => ({ dish, position, score: scoreDish(dish, text) }))
        .filter((entry) => entry.score > 0)
        .sort((a, b) => b.score - a.score || a.position - b.position)
        .slice(0, SHOWN_RESULTS)
        .map((entry) => entry.dish.item.id);
      expect(searchMenu(large, text).map((match) => match.item.id), text).toEqual(expected);
    }
    expect(searchMenu(large, 'p')).toHaveLength(SHOWN_RESULTS);
  });
});

describe('bestNameMatch', () => {
  it.each([
    ['pan', 'puri'], // "Pani Puri" by its name: 1199.4 against Paneer Tikka's 1199.1
    ['101', null], // short codes do not count here
    ['masala  TEA', 'tea-early'],
    ['pakora', null], // inactive
    ['', null],
  ])('%j picks %j', (text, id) => {
    expect(bestNameMatch(menu, text)?.id ?? null).toBe(id);
  });
});

describe('browseMenu', () => {
  it('shows a category, or every active dish for all items', () => {
    expect(browseMenu(menu, 'tea').map((item) => item.id)).toEqual(['tea-early', 'tea-late']);
    expect(browseMenu(menu, null)).toHaveLength(7);
    expect(browseMenu(menu, 'gone')).toEqual([]);
  });
});
