// For tests: an order on the table with its bills, as GET /orders/{id} answers it.
import type { Invoice, Order, OrderItem } from '../../cloud/records/orderRecords';
import { sentOrderItem } from '../../cloud/testing/orderItemFixture';

export function orderItem(overrides: Partial<OrderItem> = {}): OrderItem {
  return sentOrderItem({ id: 'it-1', menuItemId: 'dosa', itemNameSnapshot: 'Masala Dosa', unitPrice: 120, ...overrides });
}

export function openBill(overrides: Partial<Invoice> = {}): Invoice {
  const grandTotal = overrides.grandTotal ?? 1001;
  return {
    id: 'inv-1',
    invoiceNumber: 'MG/0042',
    status: 'OPEN',
    splitGroupLabel: 'FULL',
    subtotal: grandTotal,
    discountAmount: 0,
    serviceCharge: 0,
    packagingCharge: 0,
    deliveryCharge: 0,
    taxBreakdown: { cgst: 0, sgst: 0, vat: 0, cess: 0 },
    totalTax: 0,
    roundOff: 0,
    grandTotal,
    balanceDue: grandTotal,
    equalSplitParts: null,
    printedCount: 0,
    payments: [],
    ...overrides,
  };
}

export function paidCopy(bill: Invoice): Invoice {
  return {
    ...bill,
    status: 'SETTLED',
    balanceDue: 0,
    payments: [{ id: `pay-${bill.id}`, mode: 'CASH', amount: bill.grandTotal, status: 'SUCCESS' }],
  };
}

export function tableOrder(overrides: Partial<Order> = {}): Order {
  return {
    id: 'o-1',
    version: 3,
    orderNumber: 41,
    orderType: 'DINE_IN',
    status: 'SERVED',
    tableCode: 'T4',
    pax: 3,
    items: [orderItem()],
    kots: [],
    invoices: [],
    grandTotal: 120,
    ...overrides,
  };
}

// The order's items all billed on the given bills.
export function billedOrder(bills: Invoice[], overrides: Partial<Order> = {}): Order {
  return tableOrder({
    status: 'BILLED',
    items: [orderItem({ invoiceId: bills[0]?.id ?? null })],
    invoices: bills,
    ...overrides,
  });
}
