import { describe, expect, it } from 'vitest';
import { parseShortcodeEntry, splitQuantity } from './quickEntry';

describe('splitQuantity', () => {
  it.each([
    ['101*2', '101', 2],
    ['101 * 1.5', '101', 1.5],
    ['paneer tikka  *  0.275', 'paneer tikka', 0.275],
    ['पनीर*3', 'पनीर', 3],
    ['*2', '', 2],
    // Not a quantity above 0 with up to three decimals: searched as typed, one of it.
    ['101*0', '101*0', 1],
    ['101*0.000', '101*0.000', 1],
    ['dal*1.2345', 'dal*1.2345', 1],
    ['dal*-2', 'dal*-2', 1],
    ['dal*2x', 'dal*2x', 1],
    // A lone trailing asterisk is dropped.
    ['101*', '101', 1],
    ['dal makhani', 'dal makhani', 1],
  ])('%j is searched as %j, quantity %d', (input, text, quantity) => {
    expect(splitQuantity(input)).toEqual({ text, quantity });
  });
});

describe('parseShortcodeEntry', () => {
  it.each([
    ['101*2', { code: '101', quantity: 2 }],
    ['  pt-12  ', { code: 'PT-12', quantity: 1 }],
    ['Wt*0.275', { code: 'WT', quantity: 0.275 }],
    ['101*0', null],
    ['101*0.0', null],
    ['101 * 1.5', null], // spaces belong to the search, not to a code entry
    ['101*', null],
    ['101*1.2345', null],
    ['paneer tikka', null],
    ['पनीर', null],
    ['', null],
  ])('%j reads as %j', (input, entry) => {
    expect(parseShortcodeEntry(input)).toEqual(entry);
  });
});
