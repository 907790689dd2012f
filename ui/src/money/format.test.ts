import { describe, expect, it } from 'vitest';
import { formatMoney, formatMoneyWhole, formatQuantity } from './format';

describe('formatMoney', () => {
  it.each([
    { amount: 123456.5, shown: '₹1,23,456.50' },
    { amount: 10000000, shown: '₹1,00,00,000.00' },
    { amount: -1234.5, shown: '-₹1,234.50' },
    { amount: 0, shown: '₹0.00' },
    { amount: -0.001, shown: '₹0.00' },
    { amount: 149.999, shown: '₹150.00' },
    { amount: Number.NaN, shown: '—' },
    { amount: undefined, shown: '—' },
    { amount: null, shown: '—' },
  ])('$amount → $shown', ({ amount, shown }) => {
    expect(formatMoney(amount)).toBe(shown);
  });
});

describe('formatMoneyWhole', () => {
  it.each([
    { amount: 10.5, shown: '₹11' },
    { amount: -10.5, shown: '-₹10' },
    { amount: 10.49, shown: '₹10' },
    { amount: -0.4, shown: '₹0' },
    { amount: 123456.5, shown: '₹1,23,457' },
    { amount: Number.NaN, shown: '—' },
    { amount: undefined, shown: '—' },
  ])('$amount → $shown', ({ amount, shown }) => {
    expect(formatMoneyWhole(amount)).toBe(shown);
  });
});

describe('formatQuantity', () => {
  it.each([
    { quantity: 2, shown: '2' },
    { quantity: 1500, shown: '1500' },
    { quantity: 0.25, shown: '0.25' },
    { quantity: 1.5, shown: '1.5' },
    { quantity: 0.001, shown: '0.001' },
    { quantity: 0.1 + 0.2, shown: '0.3' },
    { quantity: 2.0004, shown: '2' },
  ])('$quantity → $shown', ({ quantity, shown }) => {
    expect(formatQuantity(quantity)).toBe(shown);
  });
});
