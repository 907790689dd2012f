import { describe, expect, it } from 'vitest';
import { modeChangeSummary, otherModes, reasonIsEnough } from './billChanges';

describe('correcting a payment mode', () => {
  it.each([
    ['CASH', ['CARD_EDC', 'UPI_STATIC']],
    ['CARD_EDC', ['CASH', 'UPI_STATIC']],
    ['UPI_STATIC', ['CASH', 'CARD_EDC']],
  ])('a %s payment may become %j, the first preselected', (mode, choices) => {
    expect(otherModes(mode)).toEqual(choices);
  });

  it.each([
    ['ab', false],
    ['abc', true],
    ['  ab  ', false],
    [' \n\t ', false],
    // Three characters of Devanagari are nine bytes; still three.
    ['गलत', true],
    // Two emoji are four UTF-16 units but two characters.
    ['👍👍', false],
    ['👍👍👍', true],
  ])('reason %j is enough: %s', (reason, enough) => {
    expect(reasonIsEnough(reason)).toBe(enough);
  });

  it('tells the manager the bill, the amount and both modes', () => {
    expect(modeChangeSummary({ id: 'inv-1', invoiceNumber: 'MG/0007' }, { amount: 1250, mode: 'CASH' }, 'UPI_STATIC')).toBe(
      'Bill MG/0007: ₹1,250.00 was Cash, change to UPI (Static)',
    );
  });
});
