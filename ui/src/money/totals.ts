// Totals of a bill, of an order's bills and of an offline bill, exact to the paisa.
import { callEngine } from './engine';
import type { InvoiceForTotals, OfflineBillTotals, OfflineOrder, OrderTotals, OutletBootstrap } from './totalsRecords';
import type { BillInput, BillTotals } from './moneyRecords';

// An instant as ISO text or milliseconds since 1970.
export type Instant = string | number;

// RangeError for a line whose quantity is not above 0 or whose price is negative.
export function computeBillTotals(input: BillInput): BillTotals {
  return callEngine<BillTotals>('compute-bill-totals', input);
}

// The sums of the bills that are not voided.
export function billedTotals(bills: readonly InvoiceForTotals[]): OrderTotals {
  return callEngine<OrderTotals>('billed-totals', { bills });
}

// `maxDiscountPct` is the cashier's discount limit; `now` the offline clock.
export function offlineBillTotals(
  outlet: OutletBootstrap,
  order: OfflineOrder,
  maxDiscountPct: number | null | undefined,
  now: Instant,
): OfflineBillTotals {
  return callEngine<OfflineBillTotals>('offline-bill-totals', {
    outlet,
    order,
    maxDiscountPct: maxDiscountPct ?? null,
    now,
  });
}
