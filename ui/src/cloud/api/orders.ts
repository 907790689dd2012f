// Orders: taking them, sending KOTs, billing, moving them between tables,
// and the online orders with their riders. Every changing call answers the
// whole updated order, which replaces the cached copy.
import type { CloudClient } from '../client';
import type { Order } from '../records/orderRecords';
import { path } from './path';
import type {
  AddItemsRequest,
  CancelItemRequest,
  CancelOrderRequest,
  CreateOrderRequest,
  GenerateBillRequest,
  OnlineOrder,
  OnlineStageRequest,
  ReadyToken,
  Rider,
  RiderCash,
  UpdateItemRequest,
  UpdateOrderRequest,
} from './orderRequests';

export function ordersApi(client: () => CloudClient) {
  const change = (url: string, body: unknown = {}) => client().post<Order>(url, body);
  return {
    create: (body: CreateOrderRequest) => change('/orders', body),
    get: (orderId: string) => client().get<Order>(path`/orders/${orderId}`),
    update: (orderId: string, body: UpdateOrderRequest) => client().patch<Order>(path`/orders/${orderId}`, body),
    addItems: (orderId: string, body: AddItemsRequest) => change(path`/orders/${orderId}/items`, body),
    updateItem: (orderId: string, itemId: string, body: UpdateItemRequest) =>
      client().patch<Order>(path`/orders/${orderId}/items/${itemId}`, body),
    cancelItem: (orderId: string, itemId: string, body: CancelItemRequest) =>
      change(path`/orders/${orderId}/items/${itemId}/cancel`, body),
    // Without a course: every pending item; with one: that held course.
    fireKot: (orderId: string, courseNumber?: number) =>
      change(path`/orders/${orderId}/kots`, courseNumber === undefined ? {} : { courseNumber }),
    reprintKot: (orderId: string, kotId: string) => change(path`/orders/${orderId}/kots/${kotId}/reprint`),
    generateBill: (orderId: string, body: GenerateBillRequest) => change(path`/orders/${orderId}/bill`, body),
    cancel: (orderId: string, body: CancelOrderRequest) => change(path`/orders/${orderId}/cancel`, body),
    markServed: (orderId: string) => change(path`/orders/${orderId}/served`),
    transfer: (orderId: string, toTableId: string) => change(path`/orders/${orderId}/transfer`, { toTableId }),
    merge: (orderId: string, sourceOrderIds: string[]) => change(path`/orders/${orderId}/merge`, { sourceOrderIds }),
    moveItems: (orderId: string, itemIds: string[], toTableId: string) =>
      change(path`/orders/${orderId}/move-items`, { itemIds, toTableId }),
    running: () => client().get<Order[]>('/orders/running'),
    online: () => client().get<OnlineOrder[]>('/orders/online'),
    accept: (orderId: string, prepTimeMinutes: number) =>
      client().post<OnlineOrder>(path`/orders/${orderId}/accept`, { prepTimeMinutes }),
    reject: (orderId: string, reason: string) => client().post<void>(path`/orders/${orderId}/reject`, { reason }),
    setOnlineStage: (orderId: string, body: OnlineStageRequest) =>
      client().post<void>(path`/orders/${orderId}/online-stage`, body),
    handOver: (orderId: string) => client().post<void>(path`/orders/${orderId}/handed-over`),
    riders: () => client().get<Rider[]>('/riders'),
    cashWithRiders: () => client().get<RiderCash[]>('/riders/cash'),
  };
}

export function aggregatorsApi(client: () => CloudClient) {
  return {
    linkItem: (orderId: string, itemId: string, menuItemId: string) =>
      client().post<OnlineOrder>(path`/aggregators/orders/${orderId}/items/${itemId}/link`, { menuItemId }),
  };
}

export function displayApi(client: () => CloudClient) {
  return {
    tokens: () => client().get<{ ready: ReadyToken[] }>('/display/tokens'),
  };
}
