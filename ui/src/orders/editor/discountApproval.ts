// What a manager is asked to allow for a discount: the percent of the bill it
// takes, and the sentence they read.
import type { OrderItem } from '../../cloud/records/orderRecords';
import { isItemUnbilled } from '../../cloud/records/orderRules';

export interface AskedDiscount {
  kind: 'PERCENT' | 'FLAT';
  value: number;
  reason?: string | null;
}

type PricedItem = Pick<OrderItem, 'status' | 'invoiceId' | 'isNc' | 'isRefill' | 'unitPrice' | 'modifiersTotal' | 'quantity'>;

// The value before discount in paise: unbilled items that are charged for.
function chargedValuePaise(items: readonly PricedItem[]): number {
  return items
    .filter((item) => isItemUnbilled(item as OrderItem) && !item.isNc && !item.isRefill)
    .reduce((sum, item) => sum + Math.round((item.unitPrice + (item.modifiersTotal ?? 0)) * item.quantity * 100), 0);
}

// A flat amount counts as the percent it takes, rounded up to the hundredth,
// so that a manager never allows less than is given.
export function discountPercentForApproval(
  discount: AskedDiscount | null | undefined,
  items: readonly PricedItem[],
): number | null {
  if (!discount) return null;
  if (discount.kind === 'PERCENT') return discount.value;
  const value = chargedValuePaise(items);
  if (value === 0) return 100;
  return Math.min(100, Math.ceil((Math.round(discount.value * 100) * 10000) / value) / 100);
}

export function discountSummary(discount: AskedDiscount | null | undefined, label: string): string {
  if (!discount) return `Change charges on ${label}`;
  const amount = discount.kind === 'PERCENT' ? `${discount.value}%` : `₹${discount.value}`;
  const reason = discount.reason?.trim();
  return `Discount of ${amount} on ${label}${reason ? ` (${reason})` : ''}`;
}
