// For tests: a bill of today as GET /invoices lists it.
import type { Invoice, Payment } from '../../cloud/records/orderRecords';

export function payment(overrides: Partial<Payment> = {}): Payment {
  return { id: 'pay-1', mode: 'CASH', amount: 250, status: 'SUCCESS', referenceNo: null, ...overrides };
}

export function bill(overrides: Partial<Invoice> = {}): Invoice {
  return {
    id: 'inv-1',
    invoiceNumber: 'MG/24-25/0007',
    status: 'SETTLED',
    subtotal: 238.1,
    discountAmount: 0,
    serviceCharge: 0,
    packagingCharge: 0,
    deliveryCharge: 0,
    taxBreakdown: { cgst: 5.95, sgst: 5.95, vat: 0, cess: 0 },
    totalTax: 11.9,
    roundOff: 0,
    grandTotal: 250,
    balanceDue: 0,
    printedCount: 1,
    customerName: null,
    customerPhone: null,
    // 13:05 in Kolkata.
    createdAt: '2025-03-10T07:35:00.000Z',
    lines: [
      { id: 'l-1', quantity: 2, itemName: 'Masala Dosa', variantName: null, total: 160 },
      { id: 'l-2', quantity: 1, itemName: 'Filter Coffee', variantName: 'Large', total: 78.1 },
    ],
    payments: [payment()],
    ...overrides,
  };
}
