// The service's side of sending a cart, for the tests of the senders, over a
// real HTTP peer.
import type { ServerResponse } from 'node:http';
import { expect } from 'vitest';
import { orderSendsApi } from '../../cloud/api/orderSends';
import { createCloudClient } from '../../cloud/client';
import { sendError, sendJson, type HttpPeer, type RecordedRequest } from '../../cloud/testing/httpPeer';
import type { Order } from '../../cloud/records/orderRecords';
import type { CartDraftStore } from './cartDraftStore';
import type { CartSender } from './cartSender';

// The service's side of a repeated send, as far as these tests look: a
// request id seen before with the same body is answered with the order as it
// stands, with another body refused; an item id already on the order is not
// added twice, and refused when it comes with another quantity. `dropNextAnswer` commits the next send and then cuts the
// connection before the answer, as a cloud killed at that moment would.
export interface KitchenSide {
  orders: Map<string, { items: { id: string; quantity: number }[]; kots: number }>;
  dropNextAnswer: boolean;
}

const API = '/api/v1';

function withoutKey(body: Record<string, unknown>): string {
  const content = { ...body };
  delete content.requestId;
  delete content.approvalToken;
  return JSON.stringify(content);
}

export function answerOrders(kitchen: KitchenSide, sends: Map<string, string>) {
  return (request: RecordedRequest, response: ServerResponse) => {
    const body = JSON.parse(request.body || '{}') as Record<string, unknown>;
    const items = (body.items as { id: string; quantity: number }[] | undefined) ?? [];
    const create = request.path === `${API}/orders`;
    const orderId = create ? (body.id as string) : request.path.split('/')[4]!;
    const key = create ? `order:${orderId}` : `${request.path.split('/')[5]}:${body.requestId as string}`;
    const known = sends.get(key);
    if (known !== undefined && known !== withoutKey(body)) {
      sendError(response, 409, 'IDEMPOTENCY_CONFLICT', 'This send already reached the service with other items.');
      return;
    }
    const order = kitchen.orders.get(orderId) ?? { items: [], kots: 0 };
    const onOrder = (item: { id: string }) => order.items.find((sent) => sent.id === item.id);
    if (items.some((item) => onOrder(item) && onOrder(item)!.quantity !== item.quantity)) {
      sendError(response, 409, 'IDEMPOTENCY_CONFLICT', 'A dish is already on the order with another quantity.');
      return;
    }
    if (known === undefined) {
      if (create || body.requestId !== undefined) sends.set(key, withoutKey(body));
      const added = items.filter((item) => !onOrder(item));
      order.items.push(...added.map(({ id, quantity }) => ({ id, quantity })));
      if (added.length > 0 || request.path.endsWith('/kots')) order.kots += 1;
      kitchen.orders.set(orderId, order);
    }
    if (kitchen.dropNextAnswer) {
      kitchen.dropNextAnswer = false;
      response.socket?.destroy();
      return;
    }
    sendJson(response, create && known === undefined ? 201 : 200, { id: orderId, version: 1, status: 'KOT_FIRED' });
  };
}

// A sender over a cloud client signed in as staff, talking to the peer.
export function kitchenSender(peer: HttpPeer, store: CartDraftStore): CartSender {
  const client = createCloudClient({ baseUrl: peer.baseUrl });
  client.applySession({ accessToken: 'staff', accessTokenExpiresAt: new Date(Date.now() + 600_000).toISOString() });
  return { store, api: orderSendsApi(() => client) };
}

// The send reaches the kitchen side, and its answer is lost on the way back.
export async function loseAnswer(kitchen: KitchenSide, send: () => Promise<unknown>): Promise<void> {
  kitchen.dropNextAnswer = true;
  await expect(send()).rejects.toMatchObject({ code: 'NETWORK_ERROR' });
}

// The bodies the peer received on a path under the API base.
export function sentTo(peer: HttpPeer, path: string): Record<string, unknown>[] {
  return peer.requests.filter((request) => request.path === `${API}${path}`).map((request) => JSON.parse(request.body));
}

// The order as the kitchen side holds it, as a read of it answers.
export function kitchenOrder(kitchen: KitchenSide, orderId: string): Order {
  const items = (kitchen.orders.get(orderId)?.items ?? []).map(({ id, quantity }) => ({ id, quantity }));
  return { id: orderId, version: 1, status: 'KOT_FIRED', items } as Order;
}
