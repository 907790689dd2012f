// What a payment changes beyond its bill: the order, the floor, the running
// orders and the cashier's shift are read again.
import type { QueryClient } from '@tanstack/react-query';
import { billingKeys } from '../../cloud/queries/billingQueries';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { orderKeys } from '../../cloud/queries/orderQueries';
import type { Invoice, Order } from '../../cloud/records/orderRecords';
import { withBill } from './settlementState';

export function refreshAfterPayment(queryClient: QueryClient, orderId: string): void {
  for (const queryKey of [orderKeys.order(orderId), floorKeys.floor(), orderKeys.running(), billingKeys.currentShift()]) {
    void queryClient.invalidateQueries({ queryKey });
  }
}

// The service's newer copy of one bill, put into the cached order at once.
export function cacheBill(queryClient: QueryClient, orderId: string, bill: Invoice): void {
  queryClient.setQueryData<Order>(orderKeys.order(orderId), (order) => (order ? withBill(order, bill) : order));
}
