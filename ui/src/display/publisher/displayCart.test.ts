import { describe, expect, it } from 'vitest';
import { buildDisplayCart, type DisplayCartSource, type DisplayOrderItem, type DisplayTotals } from './displayCart';

const noTotals: DisplayTotals = {
  subtotal: 0,
  discount: 0,
  serviceCharge: 0,
  cgst: 0,
  sgst: 0,
  vat: 0,
  cess: 0,
  packaging: 0,
  delivery: 0,
  roundOff: 0,
  grandTotal: 0,
};

const item = (name: string, extra: Partial<DisplayOrderItem> = {}): DisplayOrderItem => ({
  itemNameSnapshot: name,
  quantity: 1,
  lineTotal: 150,
  status: 'ACTIVE',
  ...extra,
});

const source = (extra: Partial<DisplayCartSource>): DisplayCartSource => ({ label: 'Table T4', totals: noTotals, ...extra });

describe('buildDisplayCart: lines', () => {
  it.each([
    {
      case: 'sent items come first, then the unsent cart lines',
      source: source({
        items: [item('Paneer Tikka', { quantity: 2, lineTotal: 560 })],
        lines: [{ name: 'Butter Naan', quantity: 3, amount: 135 }],
      }),
      lines: [
        { name: 'Paneer Tikka', detail: null, qty: 2, amount: 560, isNc: false },
        { name: 'Butter Naan', detail: null, qty: 3, amount: 135, isNc: false },
      ],
    },
    {
      case: 'cancelled items are left out; billed ones stay',
      source: source({ items: [item('Lassi', { status: 'CANCELLED' }), item('Chai', { lineTotal: 40 })] }),
      lines: [{ name: 'Chai', detail: null, qty: 1, amount: 40, isNc: false }],
    },
    {
      case: 'the variant and the modifiers make the detail',
      source: source({
        items: [item('Dosa', { variantNameSnapshot: 'Family size', modifiers: [{ name: 'Extra ghee' }, { name: 'No onion' }] })],
        lines: [{ name: 'पनीर टिक्का', variantName: null, modifierNames: ['कम तीखा'], quantity: 1.5, amount: 210 }],
      }),
      lines: [
        { name: 'Dosa', detail: 'Family size, Extra ghee, No onion', qty: 1, amount: 150, isNc: false },
        { name: 'पनीर टिक्का', detail: 'कम तीखा', qty: 1.5, amount: 210, isNc: false },
      ],
    },
    {
      case: 'no-charge and refill items, and no-charge cart lines, are free',
      source: source({
        items: [item('Soup', { isNc: true }), item('Buffet refill', { isRefill: true, lineTotal: 0 })],
        lines: [{ name: 'Gulab Jamun', quantity: 1, amount: 0, isNc: true }],
      }),
      lines: [
        { name: 'Soup', detail: null, qty: 1, amount: 150, isNc: true },
        { name: 'Buffet refill', detail: null, qty: 1, amount: 0, isNc: true },
        { name: 'Gulab Jamun', detail: null, qty: 1, amount: 0, isNc: true },
      ],
    },
  ])('$case', ({ source: given, lines }) => {
    expect(buildDisplayCart(given)?.lines).toEqual(lines);
  });

  it.each([
    { case: 'no order and no cart', source: source({}) },
    { case: 'only cancelled items', source: source({ items: [item('Lassi', { status: 'CANCELLED' })], lines: [] }) },
  ])('is null with $case', ({ source: given }) => {
    expect(buildDisplayCart(given)).toBeNull();
  });
});

describe('buildDisplayCart: totals', () => {
  const lines = [{ name: 'Thali', quantity: 1, amount: 1000 }];

  it.each([
    {
      case: 'every row, in the order the guest reads them',
      totals: { cgst: 25, sgst: 25, vat: 40, cess: 2, packaging: 10, delivery: 30 },
      taxes: [
        { label: 'CGST', amount: 25 },
        { label: 'SGST', amount: 25 },
        { label: 'VAT', amount: 40 },
        { label: 'Cess', amount: 2 },
        { label: 'Packaging', amount: 10 },
        { label: 'Delivery', amount: 30 },
      ],
    },
    {
      case: 'rows at 0 are left out',
      totals: { cgst: 0, sgst: 0, vat: 18.5, delivery: 40 },
      taxes: [
        { label: 'VAT', amount: 18.5 },
        { label: 'Delivery', amount: 40 },
      ],
    },
    { case: 'no tax at all', totals: {}, taxes: [] },
  ])('taxes: $case', ({ totals, taxes }) => {
    expect(buildDisplayCart(source({ lines, totals: { ...noTotals, ...totals } }))?.taxes).toEqual(taxes);
  });

  it("carries the editor's label and amounts as they are", () => {
    const totals = { ...noTotals, subtotal: 1000, discount: 100, serviceCharge: 45, cgst: 23.63, sgst: 23.63, roundOff: -0.26, grandTotal: 992 };
    expect(buildDisplayCart(source({ label: 'New order', lines, totals }))).toEqual({
      label: 'New order',
      lines: [{ name: 'Thali', detail: null, qty: 1, amount: 1000, isNc: false }],
      subtotal: 1000,
      discount: 100,
      serviceCharge: 45,
      taxes: [
        { label: 'CGST', amount: 23.63 },
        { label: 'SGST', amount: 23.63 },
      ],
      roundOff: -0.26,
      grandTotal: 992,
    });
  });
});
