import 'fake-indexeddb/auto';
import { QueryObserver } from '@tanstack/react-query';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { queryClient } from './cache';
import { liveStatusStore } from './live/live';
import { outletDataState } from './outlet/outletData';
import { runningOrdersQuery } from './queries/orderQueries';
import { syncSessionServices } from './sessionServices';
import { sendJson, type HttpPeer } from './testing/httpPeer';
import { startLivePeer, stopLivePeer, type LivePeer } from './testing/livePeer';
import { outletDataFixture } from './testing/outletFixture';

const eventually = { timeout: 10_000, interval: 20 };
const bootstrap = outletDataFixture('o-1');

let live: LivePeer;
let peer: HttpPeer;
let sockets: LivePeer['sockets'];
const calls = (path: string) => peer.requests.filter((request) => request.path === `/api/v1${path}`);

beforeEach(async () => {
  live = await startLivePeer((request, response) => {
    if (request.path === '/api/v1/bootstrap' && request.headers['if-none-match']) return void response.writeHead(304).end();
    if (request.path === '/api/v1/bootstrap') return sendJson(response, 200, bootstrap);
    if (request.path === '/api/v1/outlet') return sendJson(response, 200, bootstrap.outlet);
    sendJson(response, 200, []);
  });
  ({ peer, sockets } = live);
});

afterEach(() => stopLivePeer(live));

const socketNumber = (index: number) => sockets.connections[index]!;
const frame = (type: string, payload: object) => JSON.stringify({ type, payload });

it('opens the socket and loads the outlet data for the session, applies events, and catches up after a cut', async () => {
  const shown = new QueryObserver(queryClient, runningOrdersQuery());
  const stopShowing = shown.subscribe(() => {});
  await vi.waitFor(() => expect(calls('/orders/running')).toHaveLength(1), eventually);

  syncSessionServices({ userId: 'u-1', outletId: 'o-1' });
  await vi.waitFor(() => expect(liveStatusStore.getState().status).toBe('open'), eventually);
  expect(socketNumber(0).path).toBe('/ws/v1/outlet?token=staff-1&outletId=o-1');
  await vi.waitFor(() => expect(outletDataState().index).not.toBeNull(), eventually);

  socketNumber(0).send(frame('menu.stock', { menuItemId: 'dosa', isInStock: false }));
  socketNumber(0).send(frame('order.updated', { orderId: 'x-1' }));
  await vi.waitFor(() => expect(outletDataState().index!.itemsById.get('dosa')!.isInStock).toBe(false), eventually);
  await vi.waitFor(() => expect(calls('/orders/running')).toHaveLength(2), eventually);

  socketNumber(0).drop();
  await vi.waitFor(() => expect(liveStatusStore.getState()).toEqual({ status: 'open', reconnects: 1 }), eventually);
  await vi.waitFor(() => expect(calls('/orders/running')).toHaveLength(3), eventually);
  await vi.waitFor(() => expect(calls('/bootstrap')).toHaveLength(2), eventually);
  expect(calls('/bootstrap')[1]!.headers['if-none-match']).toBe('"o-1-12"');

  // Another person signs in: a new socket, and everything shown reloads.
  syncSessionServices({ userId: 'u-2', outletId: 'o-1' });
  await vi.waitFor(() => expect(sockets.connections).toHaveLength(3), eventually);
  await vi.waitFor(() => expect(calls('/orders/running')).toHaveLength(4), eventually);

  syncSessionServices(null);
  expect(liveStatusStore.getState().status).toBe('closed');
  stopShowing();
});
