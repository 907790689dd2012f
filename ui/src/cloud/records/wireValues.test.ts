import { describe, expect, it } from 'vitest';
import { roundQuantity, roundRupees } from './wireValues';

describe('wire values', () => {
  it.each([
    [125.5, 125.5],
    [10.005, 10.01],
    [99.994, 99.99],
    [0.1 + 0.2, 0.3],
  ])('rupees %s are sent as %s', (typed, sent) => {
    expect(roundRupees(typed)).toBe(sent);
  });

  it.each([
    [1.2345, 1.235],
    [0.0015, 0.002],
    [0.1 + 0.2, 0.3],
    [2.4994, 2.499],
    [0.25, 0.25],
    [3, 3],
  ])('quantity %s is %s', (quantity, rounded) => {
    expect(roundQuantity(quantity)).toBe(rounded);
  });

  it('refuses a quantity that is not a number', () => {
    expect(() => roundQuantity(Number.NaN)).toThrow(RangeError);
  });
});
