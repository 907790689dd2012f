// The sends that put food in front of the kitchen, each safe to repeat when
// its answer was lost: a new order is keyed by its own id (the cart's), a
// batch of items or a KOT by the body's `requestId`. The service answers a
// repeat of the same body with the order as it stands, and refuses the same
// key with another body (IDEMPOTENCY_CONFLICT).
import type { CloudClient } from '../client';
import { cloudClient } from '../cloudClient';
import type { Order } from '../records/orderRecords';
import type { AddItemsRequest, CreateOrderRequest } from './orderRequests';
import { path } from './path';

// 8 to 64 letters, digits, "-" or "_"; made when a send starts.
export interface RepeatableSend {
  requestId: string;
}

export type AddItemsOnceRequest = AddItemsRequest & RepeatableSend;

// Without a course: every pending item; with one: that held course.
export interface FireKotOnceRequest extends RepeatableSend {
  courseNumber?: number;
}

export function orderSendsApi(client: () => CloudClient) {
  return {
    createOrder: (body: CreateOrderRequest) => client().post<Order>('/orders', body),
    addItems: (orderId: string, body: AddItemsOnceRequest) => client().post<Order>(path`/orders/${orderId}/items`, body),
    fireKot: (orderId: string, body: FireKotOnceRequest) => client().post<Order>(path`/orders/${orderId}/kots`, body),
  };
}

export type OrderSendsApi = ReturnType<typeof orderSendsApi>;

export const orderSends: OrderSendsApi = orderSendsApi(cloudClient);
