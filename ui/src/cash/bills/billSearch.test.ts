import { describe, expect, it } from 'vitest';
import { bill } from './billFixture';
import { shownBills } from './billSearch';

const bills = [
  bill({ id: 'amount-250', invoiceNumber: 'MG/0007', grandTotal: 250 }),
  bill({ id: 'number-0250', invoiceNumber: 'MG/0250', grandTotal: 80 }),
  bill({ id: 'amount-1250', invoiceNumber: 'MG/0009', grandTotal: 1250 }),
  bill({ id: 'amount-2505', invoiceNumber: 'MG/0011', grandTotal: 25.05 }),
  bill({ id: 'guest', invoiceNumber: 'MG/0012', grandTotal: 999, customerName: 'Priya Sharma', customerPhone: '9876543210' }),
  bill({ id: 'hindi', invoiceNumber: 'MG/0013', grandTotal: 40, customerName: 'राहुल' }),
];

const found = (typed: string) => shownBills(bills, typed).map((found) => found.id);

describe('finding a bill of today', () => {
  it.each([
    // The amount as a plain number starts with it, or the bill number contains it.
    ['250', ['amount-250', 'number-0250', 'amount-1250']],
    // Money format: only ₹1,250.00 reads "1,250".
    ['1,250', ['amount-1250']],
    ['₹250.00', ['amount-250']],
    // The plain number of 25.05 is "25.05", so "25.0" finds it; "250" did not.
    ['25.0', ['amount-2505']],
    ['mg/0250', ['number-0250']],
    ['priya', ['guest']],
    ['SHARMA', ['guest']],
    ['43210', ['guest']],
    ['राहुल', ['hindi']],
    ['  0012 ', ['guest']],
    ['', bills.map((listed) => listed.id)],
    ['no such bill', []],
  ])('"%s" finds %j', (typed, expected) => {
    expect(found(typed)).toEqual(expected);
  });
});
