// Rules that every screen applies to the order records the same way.
import type { CartDraft, CartLine, Invoice, Order, OrderItem, OrderItemInput, Payment } from './orderRecords';

export function isItemUnbilled(item: OrderItem): boolean {
  return item.status === 'ACTIVE' && !item.invoiceId;
}

// Typed and not yet sent to the kitchen.
export function isItemNew(item: OrderItem): boolean {
  return isItemUnbilled(item) && item.courseStatus === 'PENDING' && !item.kotId;
}

// Voided bills take no part in any total, list or check.
export function liveInvoices(order: Pick<Order, 'invoices'>): Invoice[] {
  return (order.invoices ?? []).filter((invoice) => invoice.status !== 'VOIDED');
}

export function successfulPayments(invoice: Pick<Invoice, 'payments'>): Payment[] {
  return (invoice.payments ?? []).filter((payment) => payment.status === 'SUCCESS');
}

export function isFullyBilledAndPaid(order: Pick<Order, 'invoices' | 'items'>): boolean {
  const invoices = liveInvoices(order);
  return (
    invoices.length > 0 &&
    invoices.every((invoice) => invoice.status !== 'OPEN') &&
    !(order.items ?? []).some(isItemUnbilled)
  );
}

function splitLabelWords(label: string): string {
  return label.replace(/_/g, ' ').toLowerCase();
}

// The settlement window's name of a bill: "Full bill", or "Seat 2" for SEAT_2.
export function settlementBillLabel(invoice: Pick<Invoice, 'splitGroupLabel'>): string {
  const label = invoice.splitGroupLabel ?? 'FULL';
  if (label === 'FULL') return 'Full bill';
  const words = splitLabelWords(label);
  return words.charAt(0).toUpperCase() + words.slice(1);
}

// What the order screen's bills strip puts after the bill number.
export function billsStripSuffix(invoice: Pick<Invoice, 'splitGroupLabel'>): string {
  const label = invoice.splitGroupLabel ?? 'FULL';
  return label === 'FULL' ? '' : ` · ${splitLabelWords(label)}`;
}

export function cartLineToItem(line: CartLine): OrderItemInput {
  return {
    id: line.key,
    menuItemId: line.menuItemId,
    variantId: line.variantId,
    quantity: line.quantity,
    modifierIds: line.modifierIds,
    seatNumber: line.seatNumber,
    courseNumber: line.courseNumber,
    hold: line.hold,
    specialInstructions: line.notes,
    openPrice: line.openPrice,
    isNc: line.isNc,
    ncReason: line.ncReason,
  };
}

export type CartDraftStart = Partial<Omit<CartDraft, 'lines' | 'updatedAt' | 'newOrderId'>>;

// A fresh cart: the defaults overlaid by the screen's starting values.
export function newCartDraft(start: CartDraftStart, newOrderId: string, now: number): CartDraft {
  return {
    orderType: 'DINE_IN',
    tableId: null,
    roomNumber: null,
    pax: 2,
    waiterId: null,
    customer: null,
    deliveryAddress: null,
    notes: null,
    discount: null,
    couponCode: null,
    serviceChargeEnabled: null,
    ...start,
    newOrderId,
    lines: [],
    updatedAt: now,
  };
}
