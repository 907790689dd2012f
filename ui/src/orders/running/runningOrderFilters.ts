// Which running orders the list shows: one quick filter and the typed search.
import type { Order } from '../../cloud/records/orderRecords';

export type RunningOrder = Pick<
  Order,
  | 'id'
  | 'orderNumber'
  | 'orderType'
  | 'status'
  | 'acceptanceStatus'
  | 'tableId'
  | 'tableCode'
  | 'roomNumber'
  | 'tokenNumber'
  | 'customerName'
  | 'customerPhone'
  | 'aggregatorName'
  | 'aggregatorOrderId'
  | 'waiterName'
  | 'itemCount'
  | 'createdAt'
  | 'grandTotal'
>;

export type RunningFilter = 'ALL' | 'TABLES' | 'TAKEAWAY_DELIVERY' | 'UNPAID';

export const RUNNING_FILTER_LABELS: Readonly<Record<RunningFilter, string>> = {
  ALL: 'All',
  TABLES: 'Tables',
  TAKEAWAY_DELIVERY: 'Takeaway & delivery',
  UNPAID: 'Unpaid bills',
};
// In the order the screen offers them.
export const RUNNING_FILTERS = Object.keys(RUNNING_FILTER_LABELS) as readonly RunningFilter[];

const hasTable = (order: RunningOrder) => Boolean(order.tableId);

const filterRules: Record<RunningFilter, (order: RunningOrder) => boolean> = {
  ALL: () => true,
  TABLES: hasTable,
  TAKEAWAY_DELIVERY: (order) => !hasTable(order),
  // Billed: the bill is printed and not paid yet.
  UNPAID: (order) => order.status === 'BILLED',
};

// The fields a cashier may type part of.
const SEARCHED_FIELDS = [
  'orderNumber',
  'tableCode',
  'roomNumber',
  'tokenNumber',
  'customerName',
  'customerPhone',
  'aggregatorOrderId',
  'waiterName',
] as const satisfies readonly (keyof RunningOrder)[];

export function matchesRunningSearch(order: RunningOrder, typed: string): boolean {
  const wanted = typed.trim().toLowerCase();
  if (wanted === '') return true;
  return SEARCHED_FIELDS.some((field) => {
    const value = order[field];
    return value !== null && value !== undefined && String(value).toLowerCase().includes(wanted);
  });
}

export function shownRunningOrders<T extends RunningOrder>(orders: readonly T[], filter: RunningFilter, typed: string): T[] {
  const rule = filterRules[filter];
  return orders.filter((order) => rule(order) && matchesRunningSearch(order, typed));
}
