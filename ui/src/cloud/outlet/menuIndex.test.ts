import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from './menuIndex';
import type { OutletData } from './outletRecords';

const data = {
  outlet: { id: 'o-1', outletName: 'MG Road', version: 1 },
  items: [
    { id: 'tea', name: 'Masala Tea', categoryId: 'drinks', sortOrder: 2, basePrice: 30, shortcode: 'mt' },
    { id: 'coffee', name: 'Filter Coffee', categoryId: 'drinks', sortOrder: 1, basePrice: 40, shortcode: 'FC' },
    { id: 'lassi', name: 'Lassi', categoryId: 'drinks', sortOrder: 2, basePrice: 60, shortcode: 'MT' },
    { id: 'old', name: 'Old Dish', categoryId: 'drinks', basePrice: 10, isActive: false, shortcode: 'OD' },
    { id: 'cake', name: 'Cake', categoryId: 'desserts', basePrice: 90 },
    { id: 'dosa', name: 'Dosa', categoryId: 'tiffin', sortOrder: 1, basePrice: 80 },
  ],
  categories: [
    { id: 'tiffin', name: 'Tiffin', sortOrder: 2 },
    { id: 'drinks', name: 'Drinks', sortOrder: 1 },
    { id: 'desserts', name: 'Desserts', sortOrder: 0, isActive: false },
    { id: 'empty', name: 'Empty', sortOrder: 0 },
  ],
  zones: [
    { id: 'z2', name: 'Roof', sortOrder: 2 },
    { id: 'z1', name: 'Hall', sortOrder: 1 },
    { id: 'z0', name: 'Closed', sortOrder: 0, isActive: false },
  ],
  tables: [{ id: 't1', tableCode: 'T1', zoneId: 'z1' }],
  buffetPackages: [
    { id: 'lunch', name: 'Lunch', isActive: true, adultPrice: 499, childPrice: 299, seniorPrice: 399 },
    { id: 'gone', name: 'Gone', isActive: false, adultPrice: 1, childPrice: 1, seniorPrice: 1 },
  ],
  modifierGroups: [{ id: 'mg', modifiers: [] }],
  taxGroups: [{ id: 'gst5', taxType: 'GST_EXCLUSIVE', cgstPct: 2.5, sgstPct: 2.5 }],
  channelPrices: [],
  schedules: [],
  offers: [],
  menuVersion: 3,
} as unknown as OutletData;

describe('buildMenuIndex', () => {
  const index = buildMenuIndex(data);

  it('lists active dishes of active categories by sort order, then name', () => {
    expect(index.activeItems.map((item) => item.id)).toEqual(['dosa', 'coffee', 'lassi', 'tea']);
    expect(index.itemsByCategory.get('drinks')!.map((item) => item.id)).toEqual(['coffee', 'lassi', 'tea']);
    expect(index.itemsByCategory.has('desserts')).toBe(false);
    expect(index.itemsById.get('old')?.name).toBe('Old Dish'); // every dish stays findable by id
  });

  it('keeps what the dish search compares beside each active dish, in the same order', () => {
    const withRegional = buildMenuIndex({
      ...data,
      items: [{ id: 'dal', name: 'Dal TADKA', categoryId: 'drinks', shortcode: 'dt-1', regionalName: 'दाल तड़का' }, { id: 'x', name: 'X' }],
    } as unknown as OutletData);
    expect(withRegional.searchable.map(({ item, lowerName, upperCode, regionalName }) => [item.id, lowerName, upperCode, regionalName])).toEqual([
      ['dal', 'dal tadka', 'DT-1', 'दाल तड़का'],
      ['x', 'x', '', ''],
    ]);
    expect(index.searchable.map((dish) => dish.item)).toEqual(index.activeItems);
  });

  it('finds short codes in capitals, the later dish winning a shared code', () => {
    expect([...index.itemsByShortcode.keys()].sort()).toEqual(['FC', 'MT']);
    expect(index.itemsByShortcode.get('MT')!.id).toBe('tea');
  });

  it('keeps only categories with active dishes, and active zones and packages', () => {
    expect(index.categories.map((category) => category.id)).toEqual(['drinks', 'tiffin']);
    expect(index.zones.map((zone) => zone.id)).toEqual(['z1', 'z2']);
    expect(index.zonesById.has('z0')).toBe(true);
    expect(index.packages.map((pack) => pack.id)).toEqual(['lunch']);
    expect(index.tablesById.get('t1')?.tableCode).toBe('T1');
    expect(index.taxGroups.get('gst5')?.cgstPct).toBe(2.5);
  });
});
