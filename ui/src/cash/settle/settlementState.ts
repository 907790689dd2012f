// What the settlement window shows for an order: its bills, which of them
// still take payment, and whether the order is paid.
import type { Invoice, Order, OrderItem } from '../../cloud/records/orderRecords';
import { isFullyBilledAndPaid, isItemUnbilled, liveInvoices } from '../../cloud/records/orderRules';

export type WindowContent =
  | { kind: 'paid' }
  | { kind: 'pay'; bill: Invoice; bills: Invoice[] }
  | { kind: 'split'; items: OrderItem[] }
  | { kind: 'nothing' };

export const NOTHING_TO_BILL_TEXT = 'There is nothing to bill on this order.';

export function openBills(order: Order): Invoice[] {
  return liveInvoices(order).filter((bill) => bill.status === 'OPEN');
}

export function unbilledItems(order: Order): OrderItem[] {
  return (order.items ?? []).filter(isItemUnbilled);
}

export function windowTitle(order: Order | undefined, label: (order: Order) => string): string {
  if (!order) return 'Settle';
  return `${isFullyBilledAndPaid(order) ? 'Paid' : 'Settle'} · ${label(order)}`;
}

// The bill the cashier picked while it is still open, else the first open one.
export function windowContent(order: Order, pickedBillId: string | null): WindowContent {
  if (isFullyBilledAndPaid(order)) return { kind: 'paid' };
  const open = openBills(order);
  if (open.length > 0) {
    const bill = open.find((candidate) => candidate.id === pickedBillId) ?? open[0]!;
    return { kind: 'pay', bill, bills: liveInvoices(order) };
  }
  const items = unbilledItems(order);
  return items.length > 0 ? { kind: 'split', items } : { kind: 'nothing' };
}

// The order with one bill replaced by the service's newer copy.
export function withBill(order: Order, bill: Invoice): Order {
  return { ...order, invoices: (order.invoices ?? []).map((each) => (each.id === bill.id ? bill : each)) };
}

export function paidBillIds(order: Order): string[] {
  return liveInvoices(order)
    .filter((bill) => bill.status === 'SETTLED')
    .map((bill) => bill.id);
}
