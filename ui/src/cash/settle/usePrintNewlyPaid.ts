// Where bills print in the browser, a bill that becomes paid while the window
// is open and was never printed is printed here; bills already paid when the
// window first saw the order are left alone.
import { useEffect, useRef } from 'react';
import type { Order } from '../../cloud/records/orderRecords';
import { liveInvoices } from '../../cloud/records/orderRules';
import { paidBillIds } from './settlementState';

export function usePrintNewlyPaid(
  order: Order | undefined,
  printsHere: boolean,
  printBills: (invoiceIds: readonly string[], duplicate: boolean) => Promise<void>,
): void {
  const known = useRef<Set<string> | null>(null);
  useEffect(() => {
    if (!order) return;
    const paid = paidBillIds(order);
    if (known.current === null) {
      known.current = new Set(paid);
      return;
    }
    const seen = known.current;
    const fresh = paid.filter((id) => !seen.has(id));
    fresh.forEach((id) => seen.add(id));
    if (!printsHere) return;
    const unprinted = liveInvoices(order)
      .filter((bill) => fresh.includes(bill.id) && bill.printedCount === 0)
      .map((bill) => bill.id);
    if (unprinted.length > 0) void printBills(unprinted, false);
  }, [order, printsHere, printBills]);
}
