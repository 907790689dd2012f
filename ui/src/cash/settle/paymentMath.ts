// The counter's sums of a bill being paid: its balance, the suggested share of
// an equal split, cash change and the quick cash buttons. Worked out in paise.
import type { Invoice } from '../../cloud/records/orderRecords';
import { toPaise } from '../../money/money';
import type { PaymentRow } from './modes/modePanelProps';

const rupeesOf = (paise: number) => paise / 100;

// balanceDue less the rows collected and not yet sent.
export function balanceOf(bill: Pick<Invoice, 'balanceDue'>, rows: readonly PaymentRow[]): number {
  const collected = rows.reduce((sum, row) => sum + toPaise(row.payment.amount), 0);
  return rupeesOf(toPaise(bill.balanceDue) - collected);
}

// An equal-split bill's share: the grand total over the parts in whole rupees
// (rounded up), never more than the balance; the last person pays what is left.
export function suggestedShare(bill: Pick<Invoice, 'equalSplitParts' | 'grandTotal'>, balance: number): number | null {
  const parts = bill.equalSplitParts ?? 0;
  if (parts <= 0) return null;
  const shareRupees = Math.ceil(toPaise(bill.grandTotal) / (parts * 100));
  return Math.min(balance, shareRupees);
}

// What a panel puts in its amount at first.
export function amountDue(share: number | null, balance: number): number {
  return share ?? balance;
}

const FIXED_NOTES = [100, 200, 500, 2000];
const ROUND_UP_STEPS = [10, 50, 100, 500];
const MAX_QUICK_AMOUNTS = 5;

// The amounts a guest is likely to hand over, above what is due.
export function quickCashAmounts(due: number): number[] {
  const duePaise = toPaise(due);
  const roundedUp = ROUND_UP_STEPS.map((step) => Math.ceil(duePaise / (step * 100)) * step);
  const candidates = new Set([...roundedUp, ...FIXED_NOTES]);
  return [...candidates]
    .filter((amount) => amount * 100 > duePaise)
    .sort((a, b) => a - b)
    .slice(0, MAX_QUICK_AMOUNTS);
}

export function changeToReturn(received: number, due: number): number {
  return rupeesOf(Math.max(0, toPaise(received) - toPaise(due)));
}

export function coversBalance(amount: number, balance: number): boolean {
  return toPaise(amount) >= toPaise(balance);
}

export function atMost(amount: number, limit: number): boolean {
  return toPaise(amount) <= toPaise(limit);
}
