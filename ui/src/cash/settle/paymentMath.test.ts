import { describe, expect, it } from 'vitest';
import { takeCash } from './modes/cashRules';
import { balanceOf, changeToReturn, quickCashAmounts, suggestedShare } from './paymentMath';
import { openBill } from './settleFixture';

const cashRow = (amount: number) => ({ key: `k${amount}`, label: 'Cash', payment: { mode: 'CASH' as const, amount } });

describe('balance and suggested shares', () => {
  it('the balance is what is due less the rows collected, to the paisa', () => {
    expect(balanceOf(openBill({ balanceDue: 100.3 }), [cashRow(0.1), cashRow(0.2)])).toBe(100);
    expect(balanceOf(openBill({ balanceDue: 50 }), [cashRow(60)])).toBe(-10);
  });

  it('₹1,001 shared by 3 is paid 334, 334, then the 333 left', () => {
    const bill = openBill({ grandTotal: 1001, equalSplitParts: 3 });
    let balance = 1001;
    const shares: (number | null)[] = [];
    for (let person = 0; person < 3; person += 1) {
      const share = suggestedShare(bill, balance)!;
      shares.push(share);
      balance = balanceOf({ balanceDue: balance }, [cashRow(share)]);
    }
    expect(shares).toEqual([334, 334, 333]);
    expect(balance).toBe(0);
  });

  it.each([
    { grandTotal: 900, parts: 3, balance: 900, share: 300 },
    { grandTotal: 1000.5, parts: 2, balance: 1000.5, share: 501 },
    { grandTotal: 1000, parts: 4, balance: 120, share: 120 },
    { grandTotal: 1000, parts: null, balance: 1000, share: null },
    { grandTotal: 1000, parts: 0, balance: 1000, share: null },
  ])('$grandTotal by $parts with $balance left: $share', ({ grandTotal, parts, balance, share }) => {
    expect(suggestedShare(openBill({ grandTotal, equalSplitParts: parts }), balance)).toBe(share);
  });
});

describe('cash', () => {
  it.each([
    { due: 347, quick: [350, 400, 500, 2000] },
    { due: 80, quick: [100, 200, 500, 2000] },
    { due: 1001, quick: [1010, 1050, 1100, 1500, 2000] },
    { due: 347.5, quick: [350, 400, 500, 2000] },
    // A round amount rounds up to itself: only larger notes are offered.
    { due: 500, quick: [2000] },
    { due: 2000, quick: [] },
  ])('quick buttons for $due: $quick', ({ due, quick }) => {
    expect(quickCashAmounts(due)).toEqual(quick);
  });

  it.each([
    { received: 500, due: 347, change: 153 },
    { received: 347, due: 347, change: 0 },
    { received: 300, due: 347, change: 0 },
    { received: 100.1, due: 99.9, change: 0.2 },
  ])('$received on $due returns $change', ({ received, due, change }) => {
    expect(changeToReturn(received, due)).toBe(change);
  });

  it.each([
    // ₹500 on a share of ₹334 of ₹1,001: change now, 334 recorded with 500 tendered.
    { received: 500, due: 334, share: 334, balance: 1001, amount: 334, changeNow: 166 },
    // The last share settles the bill: the paid screen shows the change.
    { received: 500, due: 333, share: 333, balance: 333, amount: 333, changeNow: null },
    // No equal split: the change belongs to the paid screen too.
    { received: 500, due: 347, share: null, balance: 347, amount: 347, changeNow: null },
    // Less than due: a part payment without change.
    { received: 200, due: 334, share: 334, balance: 1001, amount: 200, changeNow: null },
  ])('$received on $due of $balance records $amount, change now $changeNow', ({ received, due, share, balance, amount, changeNow }) => {
    const taken = takeCash(received, due, share, balance);
    expect(taken.row).toEqual({ label: 'Cash', payment: { mode: 'CASH', amount, tendered: received } });
    expect(taken.changeNow).toBe(changeNow);
  });
});
