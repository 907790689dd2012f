// For tests: a running order as GET /orders/running lists it.
import type { RunningOrder } from './runningOrderFilters';

export function runningOrder(overrides: Partial<RunningOrder> = {}): RunningOrder {
  return {
    id: 'ord-1',
    orderNumber: 101,
    orderType: 'DINE_IN',
    status: 'KOT_FIRED',
    acceptanceStatus: null,
    tableId: null,
    tableCode: null,
    roomNumber: null,
    tokenNumber: null,
    customerName: null,
    customerPhone: null,
    aggregatorName: null,
    aggregatorOrderId: null,
    waiterName: null,
    itemCount: 3,
    createdAt: '2025-03-10T12:00:00.000Z',
    grandTotal: 420,
    ...overrides,
  };
}
