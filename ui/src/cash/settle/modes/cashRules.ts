// Taking cash: the row recorded and the change handed back on the spot.
import { toPaise } from '../../../money/money';
import { changeToReturn } from '../paymentMath';
import type { PaymentRow } from './modePanelProps';

export interface CashTaken {
  row: Omit<PaymentRow, 'key'>;
  // Change to hand back now: a share smaller than the balance leaves the bill
  // open, so no paid screen will show it.
  changeNow: number | null;
}

export function takeCash(received: number, due: number, share: number | null, balance: number): CashTaken {
  const amount = Math.min(toPaise(received), toPaise(due)) / 100;
  const change = changeToReturn(received, due);
  const partShare = share !== null && toPaise(due) < toPaise(balance);
  return {
    row: { label: 'Cash', payment: { mode: 'CASH', amount, tendered: received } },
    changeNow: partShare && change > 0 ? change : null,
  };
}
