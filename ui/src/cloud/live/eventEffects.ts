// What each live event does to the data cache and the outlet data. Events
// whose screens show nothing of them still reload their keys, so that any
// screen that shows them later finds them fresh.
import type { QueryClient, QueryKey } from '@tanstack/react-query';
import { invalidateIn } from '../cache';
import type { FloorSnapshot, FloorTable } from '../api/floor';
import { floorKeys } from '../queries/floorQueries';
import { orderKeys } from '../queries/orderQueries';
import { billingKeys } from '../queries/billingQueries';
import { approvalKeys, hotelKeys } from '../queries/serviceQueries';
import type { LiveEventType, LiveMessage, LivePayload } from './liveMessage';
import { showSystemNotification } from './systemNotification';
import { alertTableCall } from './tableCallAlert';
import { alertApprovalDecided, alertApprovalRequested } from './approvalAlerts';

// What the effects may change besides the cache; live.ts connects the
// outlet data, tests their own record.
export interface OutletDataActions {
  heldMenuVersion(): string | number | null;
  reloadOutletData(forced: boolean): void;
  setItemStock(menuItemId: string, isInStock: boolean): void;
  setBusinessDate(businessDate: string): void;
}

export interface EffectContext {
  queryClient: QueryClient;
  outlet: OutletDataActions;
}

type Effect = (payload: LivePayload, context: EffectContext) => void;

function text(payload: LivePayload, member: string): string | null {
  const value = payload[member];
  if (typeof value === 'number') return String(value);
  return typeof value === 'string' && value !== '' ? value : null;
}

const orderKey = (payload: LivePayload): QueryKey[] => {
  const orderId = text(payload, 'orderId');
  return orderId ? [orderKeys.order(orderId)] : [];
};

function reload(keys: (payload: LivePayload) => QueryKey[]): Effect {
  return (payload, { queryClient }) => void invalidateIn(queryClient, keys(payload));
}

// A table's new state replaces its tile in the cached floor, or joins it.
function replaceFloorTable(payload: LivePayload, { queryClient }: EffectContext): void {
  const table = payload as unknown as FloorTable;
  if (typeof table.id !== 'string') return;
  queryClient.setQueryData<FloorSnapshot>(floorKeys.floor(), (floor) => {
    if (!floor) return floor;
    const known = floor.tables.some((tile) => tile.id === table.id);
    const tables = known ? floor.tables.map((tile) => (tile.id === table.id ? table : tile)) : [...floor.tables, table];
    return { ...floor, tables };
  });
}

const nothing: Effect = () => {};
const reloadTableCalls = reload(() => [floorKeys.tableCalls()]);
const reloadPendingApprovals = reload(() => [approvalKeys.pending()]);

export const eventEffects: Record<LiveEventType, Effect> = {
  hello: nothing,
  pong: nothing,
  'order.updated': reload((payload) => [
    ...orderKey(payload),
    orderKeys.running(),
    orderKeys.online(),
    billingKeys.dayEnd(),
    ...(text(payload, 'roomNumber') ? [hotelKeys.trays()] : []),
  ]),
  'kot.created': nothing,
  'kot.updated': reload((payload) => [...orderKey(payload), orderKeys.tokens()]),
  'table.updated': replaceFloorTable,
  'table.call': (payload, context) => {
    reloadTableCalls(payload, context);
    alertTableCall(payload);
  },
  'menu.stock': (payload, { outlet }) => {
    const menuItemId = text(payload, 'menuItemId');
    if (menuItemId && typeof payload.isInStock === 'boolean') outlet.setItemStock(menuItemId, payload.isInStock);
  },
  'menu.changed': (payload, { outlet }) => {
    const version = text(payload, 'menuVersion');
    const held = outlet.heldMenuVersion();
    if (version !== null && (held === null || String(held) !== version)) outlet.reloadOutletData(true);
  },
  'invoice.updated': reload((payload) => [...orderKey(payload), billingKeys.dayEnd()]),
  'payment.received': reload((payload) => [...orderKey(payload), billingKeys.currentShift()]),
  'approval.requested': (payload, context) => {
    reloadPendingApprovals(payload, context);
    alertApprovalRequested(payload);
  },
  'approval.decided': (payload, context) => {
    reloadPendingApprovals(payload, context);
    alertApprovalDecided(payload);
  },
  'print.job': nothing, // the print agent's own handler prints it
  'online-order.new': reload(() => [orderKeys.online(), orderKeys.running()]),
  'online-order.updated': reload(() => [orderKeys.online()]),
  'aggregator.store': nothing,
  'token.updated': nothing,
  notification: (payload) => showSystemNotification(payload),
  'outlet.business-date': (payload, context) => {
    const businessDate = text(payload, 'businessDate');
    if (businessDate) context.outlet.setBusinessDate(businessDate);
    void invalidateIn(context.queryClient, [[]]);
  },
};

export function applyEventEffect(message: LiveMessage, context: EffectContext): void {
  try {
    eventEffects[message.type](message.payload, context);
  } catch (error) {
    console.error('[ws] listener error', error);
  }
}
