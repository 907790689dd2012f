// The short name of an order in titles, toasts and approval summaries.
import { orderTypes } from '../cloud/records/orderEnums';
import type { Order } from '../cloud/records/orderRecords';

type LabelledOrder = Pick<Order, 'tableCode' | 'roomNumber' | 'tokenNumber' | 'orderNumber'>;

function present(value: string | number | null | undefined): value is string | number {
  return value !== null && value !== undefined && value !== '';
}

// Table, else room, else pickup token; null for an order with none of them.
function placeLabel(order: Omit<LabelledOrder, 'orderNumber'>): string | null {
  if (present(order.tableCode)) return `Table ${order.tableCode}`;
  if (present(order.roomNumber)) return `Room ${order.roomNumber}`;
  if (present(order.tokenNumber)) return `Token ${order.tokenNumber}`;
  return null;
}

export function orderLabel(order: LabelledOrder): string {
  return placeLabel(order) ?? `Order #${order.orderNumber}`;
}

// A cart not yet sent, named by its table's code (the caller looks it up) or room.
export function cartLabel(cart: { tableCode?: string | null; roomNumber?: string | null }): string {
  return placeLabel(cart) ?? 'New order';
}

// The running-orders list names orders without a place by customer, then by type.
export function runningOrderLabel(order: LabelledOrder & Pick<Order, 'customerName' | 'orderType'>): string {
  return placeLabel(order) ?? (present(order.customerName) ? order.customerName : orderTypes.label(order.orderType));
}
