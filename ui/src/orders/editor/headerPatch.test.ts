import { describe, expect, it } from 'vitest';
import { headerExtras, headerPatchBody } from './headerPatch';

describe('header patch of a saved order', () => {
  it.each([
    { case: 'a customer removed clears all three fields', change: { customer: null }, body: { customerId: null, customerName: null, customerPhone: null } },
    { case: 'a customer without an id', change: { customer: { id: null, name: 'Asha', phone: '9876543210' } }, body: { customerId: null, customerName: 'Asha', customerPhone: '9876543210' } },
    { case: 'an offer code goes trimmed in capitals', change: { couponCode: ' fest10 ' }, body: { couponCode: 'FEST10' } },
    { case: 'an empty code removes the code', change: { couponCode: null }, body: { couponCode: '' } },
    { case: 'a discount reason goes trimmed, a blank one as null', change: { discount: { kind: 'PERCENT', value: 5, reason: '  ' } }, body: { discount: { kind: 'PERCENT', value: 5, reason: null } } },
    { case: 'an offer taken off', change: { removeOfferId: 'of-2' }, body: { removeOfferId: 'of-2' } },
  ] as const)('$case', ({ change, body }) => {
    expect(headerPatchBody({ version: 7 }, change)).toEqual({ version: 7, ...body });
  });
});

describe('header extras of a new order', () => {
  it.each([
    { case: 'nothing chosen', draft: { serviceChargeEnabled: null, couponCode: null, discount: null }, order: {}, extras: null },
    { case: 'service charge as the order has it', draft: { serviceChargeEnabled: true, couponCode: null, discount: null }, order: { serviceChargeEnabled: true }, extras: null },
    { case: 'service charge switched off', draft: { serviceChargeEnabled: false, couponCode: null, discount: null }, order: { serviceChargeEnabled: true }, extras: { serviceChargeEnabled: false } },
    {
      case: 'an offer code wins over a discount',
      draft: { serviceChargeEnabled: null, couponCode: 'FEST10', discount: { kind: 'FLAT', value: 20, reason: null } },
      order: {},
      extras: { couponCode: 'FEST10' },
    },
    {
      case: 'a manual discount',
      draft: { serviceChargeEnabled: null, couponCode: null, discount: { kind: 'FLAT', value: 20, reason: null } },
      order: {},
      extras: { discount: { kind: 'FLAT', value: 20, reason: null } },
    },
  ] as const)('$case', ({ draft, order, extras }) => {
    expect(headerExtras(draft, order)).toEqual(extras);
  });
});
