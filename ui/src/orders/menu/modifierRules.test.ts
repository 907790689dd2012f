import { describe, expect, it } from 'vitest';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import {
  dishGroups,
  groupLegend,
  groupLimits,
  isGroupShort,
  isModifierBlocked,
  tapModifier,
  type DishGroup,
  type MenuModifierGroup,
} from './modifierRules';

const modifier = (id: string, extraPrice = 0, more: object = {}) => ({ id, name: id, extraPrice, ...more });

describe('group limits and legend', () => {
  it.each([
    { group: { isMandatory: true, minSelect: 0, maxSelect: 1 }, min: 1, max: 1, legend: 'choose 1' },
    { group: { isMandatory: true, minSelect: 2, maxSelect: 2 }, min: 2, max: 2, legend: 'choose 2' },
    { group: { isMandatory: true, minSelect: 0, maxSelect: 0 }, min: 1, max: null, legend: 'choose at least 1' },
    { group: { isMandatory: true, minSelect: 2, maxSelect: 4 }, min: 2, max: 4, legend: 'choose at least 2' },
    { group: { isMandatory: true, minSelect: 3, maxSelect: 2 }, min: 3, max: 3, legend: 'choose 3' }, // max never below min
    { group: { isMandatory: false, minSelect: 2, maxSelect: 3 }, min: 0, max: 3, legend: 'up to 3' }, // min only for mandatory
    { group: { isMandatory: false, minSelect: 0, maxSelect: 0 }, min: 0, max: null, legend: 'optional' },
    { group: {}, min: 0, max: null, legend: 'optional' },
  ])('$group → $legend', ({ group, min, max, legend }) => {
    const limits = groupLimits({ id: 'g', modifiers: [], ...group });
    expect(limits).toEqual({ min, max });
    expect(groupLegend(limits)).toBe(legend);
  });
});

describe('dishGroups', () => {
  const groups = new Map<string, MenuModifierGroup>([
    ['spice', { id: 'spice', name: 'Spice', sortOrder: 2, modifiers: [modifier('hot', 0, { sortOrder: 2 }), modifier('mild', 0, { sortOrder: 1 })] }],
    ['addons', { id: 'addons', name: 'Add-ons', sortOrder: 1, modifiers: [modifier('cheese', 30, { isActive: false })] }],
    ['dips', { id: 'dips', name: 'Dips', sortOrder: 0, modifiers: [modifier('mint'), modifier('old', 0, { isActive: false })] }],
  ]);

  it('orders groups and modifiers, drops inactive modifiers, groups left empty and unknown ids', () => {
    const dish: OutletMenuItem = { id: 'd', basePrice: 100, modifierGroupIds: ['spice', 'gone', 'addons', 'dips'] };
    expect(dishGroups(dish, groups).map((group) => [group.name, group.modifiers.map((m) => m.id)])).toEqual([
      ['Dips', ['mint']],
      ['Spice', ['mild', 'hot']],
    ]);
  });
});

const group = (min: number, max: number | null, ids = ['a', 'b', 'c']): DishGroup => ({
  id: 'g',
  name: 'G',
  min,
  max,
  modifiers: ids.map((id) => modifier(id)),
});

describe('tapModifier', () => {
  it.each([
    { rule: 'exactly one: switches', min: 1, max: 1, chosen: ['a'], tap: 'b', after: ['b'] },
    { rule: 'exactly one: never empties', min: 1, max: 1, chosen: ['a'], tap: 'a', after: ['a'] },
    { rule: 'at most one: unchooses', min: 0, max: 1, chosen: ['a'], tap: 'a', after: [] },
    { rule: 'at most one: replaces', min: 0, max: 1, chosen: ['a'], tap: 'c', after: ['c'] },
    { rule: 'two of three: adds', min: 0, max: 2, chosen: ['a'], tap: 'b', after: ['a', 'b'] },
    { rule: 'two of three: full', min: 0, max: 2, chosen: ['a', 'b'], tap: 'c', after: ['a', 'b'] },
    { rule: 'two of three: unchooses below the minimum', min: 2, max: 2, chosen: ['a', 'b'], tap: 'a', after: ['b'] },
    { rule: 'no limit: adds', min: 1, max: null, chosen: ['a', 'b'], tap: 'c', after: ['a', 'b', 'c'] },
  ])('$rule', ({ min, max, chosen, tap, after }) => {
    expect(tapModifier(group(min, max), chosen, tap)).toEqual(after);
  });

  it('blocks unchosen buttons only in a full group of more than one choice', () => {
    expect(isModifierBlocked(group(0, 2), ['a', 'b'], 'c')).toBe(true);
    expect(isModifierBlocked(group(0, 2), ['a', 'b'], 'a')).toBe(false);
    expect(isModifierBlocked(group(0, 1), ['a'], 'b')).toBe(false);
    expect(isModifierBlocked(group(0, null), ['a', 'b'], 'c')).toBe(false);
    expect(isGroupShort(group(2, 3), ['a'])).toBe(true);
    expect(isGroupShort(group(2, 3), ['a', 'c'])).toBe(false);
  });
});
