import { describe, expect, it } from 'vitest';
import type { Offer } from '../../../money/offerRecords';
import {
  codeOffers,
  isManualDiscountValid,
  manualDiscountChange,
  offerCodeChange,
  percentProblem,
  removeDiscountChange,
  typedAmount,
} from './discountChoice';
import type { HeaderValues } from './orderHeader';

describe('a discount typed by hand', () => {
  it.each([
    { kind: 'PERCENT', typed: '10', valid: true, problem: null },
    { kind: 'PERCENT', typed: '100', valid: true, problem: null },
    { kind: 'PERCENT', typed: '100.01', valid: false, problem: 'At most 100%' },
    { kind: 'PERCENT', typed: '0', valid: false, problem: null },
    { kind: 'PERCENT', typed: '0.004', valid: false, problem: null }, // rounds to 0
    { kind: 'PERCENT', typed: '-5', valid: false, problem: null },
    { kind: 'PERCENT', typed: '', valid: false, problem: null },
    { kind: 'FLAT', typed: '150', valid: true, problem: null },
    { kind: 'FLAT', typed: '0.01', valid: true, problem: null },
    { kind: 'FLAT', typed: 'abc', valid: false, problem: null },
  ] as const)('$kind "$typed": valid $valid', ({ kind, typed, valid, problem }) => {
    expect(isManualDiscountValid(kind, typedAmount(typed))).toBe(valid);
    expect(percentProblem(kind, typedAmount(typed))).toBe(problem);
  });

  it('sends the value rounded to paise and the reason trimmed, or none', () => {
    expect(manualDiscountChange('FLAT', typedAmount('49.995'), '  Delay in kitchen ')).toEqual({
      discount: { kind: 'FLAT', value: 50, reason: 'Delay in kitchen' },
    });
    expect(manualDiscountChange('PERCENT', typedAmount('12.5'), '   ')).toEqual({
      discount: { kind: 'PERCENT', value: 12.5, reason: null },
    });
  });
});

describe('offer codes', () => {
  const offer = (more: Partial<Offer>): Offer => ({ id: 'o', kind: 'BILL_OFF', isActive: true, ...more });

  it('lists the active public offers that have a code, with their minimum bill', () => {
    const offers = [
      offer({ id: 'o1', code: 'flat100', name: 'Flat 100', guestText: '₹100 off', rule: { when: { minBill: 999 } } }),
      offer({ id: 'o2', code: 'TEA', name: 'Free tea' }),
      offer({ id: 'o3', name: 'Happy hours' }),
      offer({ id: 'o4', code: 'STAFF', isPrivate: true }),
      offer({ id: 'o5', code: 'OLD', isActive: false }),
      offer({ id: 'o6', code: 'ZERO', name: 'No minimum', rule: { when: { minBill: 0 } } }),
    ];
    expect(codeOffers(offers)).toEqual([
      { id: 'o1', code: 'FLAT100', text: '₹100 off · on bills of ₹999.00 or more' },
      { id: 'o2', code: 'TEA', text: 'Free tea' },
      { id: 'o6', code: 'ZERO', text: 'No minimum' },
    ]);
  });

  it('sends a code trimmed and in capitals', () => {
    expect(offerCodeChange('  flat100 ')).toEqual({ couponCode: 'FLAT100' });
  });
});

describe('"Remove discount"', () => {
  const header = (more: Partial<HeaderValues>): HeaderValues => ({
    orderType: 'DINE_IN',
    customer: null,
    deliveryAddress: null,
    discount: null,
    offerCode: null,
    ...more,
  });
  it.each([
    { name: 'a code', header: header({ offerCode: 'TEA' }), change: { couponCode: '' } },
    { name: 'a manual discount', header: header({ discount: { kind: 'PERCENT', value: 5, reason: null } }), change: { discount: null } },
    { name: 'both', header: header({ offerCode: 'TEA', discount: { kind: 'FLAT', value: 50, reason: null } }), change: { couponCode: '', discount: null } },
    { name: 'nothing set: no button', header: header({}), change: null },
  ])('$name', ({ header: current, change }) => {
    expect(removeDiscountChange(current)).toEqual(change);
  });
});
