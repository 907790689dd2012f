// For tests: one dish of an order as GET /orders/{id} answers it, active and
// sent to the kitchen on the first course; a test names the dish and changes
// what it is about.
import type { OrderItem } from '../records/orderRecords';

type NamedDish = Pick<OrderItem, 'id' | 'menuItemId' | 'itemNameSnapshot' | 'unitPrice'>;

export function sentOrderItem(dish: NamedDish & Partial<OrderItem>): OrderItem {
  return {
    version: 1,
    quantity: 1,
    modifiersTotal: 0,
    lineTotal: dish.unitPrice,
    courseNumber: 1,
    courseStatus: 'FIRED',
    status: 'ACTIVE',
    kotId: 'k-1',
    invoiceId: null,
    ...dish,
  };
}
