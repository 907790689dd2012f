import { describe, expect, it } from 'vitest';
import { bill, payment } from './billFixture';
import { billGuestText, billPaymentModesText, billStatusBadge, billsHeaderText, billTimeText } from './billTexts';

describe('the header of the bills', () => {
  it.each([
    { name: 'no bills', bills: [], text: '0 bills · ₹0.00 paid' },
    { name: 'one paid bill', bills: [bill({ grandTotal: 250 })], text: '1 bill · ₹250.00 paid' },
    {
      name: 'only settled bills count as paid; open ones are counted apart',
      bills: [
        bill({ id: 'a', grandTotal: 1250.5 }),
        bill({ id: 'b', grandTotal: 99.25 }),
        bill({ id: 'c', status: 'OPEN', grandTotal: 400 }),
        bill({ id: 'd', status: 'OPEN', grandTotal: 10 }),
        bill({ id: 'e', status: 'PARTIALLY_PAID', grandTotal: 500 }),
        bill({ id: 'f', status: 'VOIDED', grandTotal: 700 }),
      ],
      text: '6 bills · ₹1,349.75 paid · 2 not paid yet',
    },
  ])('$name', ({ bills, text }) => {
    expect(billsHeaderText(bills)).toBe(text);
  });
});

describe('a bill in the list', () => {
  it.each([
    [{ customerName: 'Priya', customerPhone: '9876543210' }, 'Priya · 9876543210'],
    [{ customerName: 'Priya', customerPhone: null }, 'Priya'],
    [{ customerName: null, customerPhone: '9876543210' }, '9876543210'],
    [{ customerName: '', customerPhone: null }, 'Walk-in'],
  ])('guest %j reads "%s"', (guest, text) => {
    expect(billGuestText(guest)).toBe(text);
  });

  it('names the successful payments in the order they were taken', () => {
    const halfAndHalf = bill({
      payments: [
        payment({ id: 'p1', mode: 'CARD_EDC', amount: 125 }),
        payment({ id: 'p2', mode: 'UPI_DYNAMIC', amount: 125, status: 'FAILED' }),
        payment({ id: 'p3', mode: 'CASH', amount: 125 }),
      ],
    });
    expect(billPaymentModesText(halfAndHalf)).toBe('Card + Cash');
    expect(billPaymentModesText(bill({ payments: [] }))).toBe('');
  });

  it.each([
    ['SETTLED', 'Paid', 'success'],
    ['OPEN', 'Not paid', 'warning'],
    ['PARTIALLY_PAID', 'Part paid', 'warning'],
    ['VOIDED', 'Cancelled', 'neutral'],
  ])('status %s shows "%s"', (status, label, tone) => {
    expect(billStatusBadge(status)).toEqual({ label, tone });
  });

  it.each([
    ['2025-03-10T07:35:00.000Z', 'Asia/Kolkata', '1:05 pm'],
    ['2025-03-10T07:35:00.000Z', 'Asia/Dubai', '11:35 am'],
    ['2025-03-10T07:35:00.000Z', 'Not/A_Zone', '1:05 pm'],
    ['2025-03-10T07:35:00.000Z', null, '1:05 pm'],
    [null, 'Asia/Kolkata', ''],
  ])('%s in %s is "%s"', (createdAt, timezone, text) => {
    expect(billTimeText(createdAt, timezone)).toBe(text);
  });
});
