import { describe, expect, it } from 'vitest';
import { discountPercentForApproval, discountSummary } from './discountApproval';

const item = (unitPrice: number, quantity = 1, extra: Record<string, unknown> = {}) => ({
  status: 'ACTIVE',
  invoiceId: null,
  isNc: false,
  isRefill: false,
  unitPrice,
  modifiersTotal: 0,
  quantity,
  ...extra,
});

describe('discount percent for approval', () => {
  it.each([
    { case: '₹50 on ₹333.33 rounds up', discount: { kind: 'FLAT', value: 50 }, items: [item(333.33)], percent: 15.01 },
    { case: 'a percent gives its value', discount: { kind: 'PERCENT', value: 12.5 }, items: [item(100)], percent: 12.5 },
    { case: 'modifiers and quantity count', discount: { kind: 'FLAT', value: 30 }, items: [item(40, 2, { modifiersTotal: 10 })], percent: 30 },
    {
      case: 'billed, cancelled, no-charge and refill items do not',
      discount: { kind: 'FLAT', value: 10 },
      items: [item(100), item(900, 1, { invoiceId: 'inv' }), item(900, 1, { status: 'CANCELLED' }), item(900, 1, { isNc: true }), item(900, 1, { isRefill: true })],
      percent: 10,
    },
    { case: 'more than the bill is 100', discount: { kind: 'FLAT', value: 500 }, items: [item(100)], percent: 100 },
    { case: 'nothing to discount is 100', discount: { kind: 'FLAT', value: 5 }, items: [], percent: 100 },
    { case: 'no discount has no value', discount: null, items: [item(100)], percent: null },
  ] as const)('$case', ({ discount, items, percent }) => {
    expect(discountPercentForApproval(discount, items)).toBe(percent);
  });

  it.each([
    { discount: { kind: 'PERCENT', value: 15, reason: ' Regular ' }, text: 'Discount of 15% on Table T4 (Regular)' },
    { discount: { kind: 'FLAT', value: 50, reason: null }, text: 'Discount of ₹50 on Table T4' },
    { discount: null, text: 'Change charges on Table T4' },
  ] as const)('summary: $text', ({ discount, text }) => {
    expect(discountSummary(discount, 'Table T4')).toBe(text);
  });
});
