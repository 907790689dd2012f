import 'fake-indexeddb/auto';
import type { ServerResponse } from 'node:http';
import { clear } from 'idb-keyval';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearCache, queryClient } from '../cache';
import { createCloudClient } from '../client';
import { replaceCloudClient } from '../cloudClient';
import { sendError, sendJson, startHttpPeer, type HttpPeer } from '../testing/httpPeer';
import { outletDataFixture } from '../testing/outletFixture';
import { resetServerClockOffset, serverClockOffset } from '../../time/serverClock';
import {
  loadOutletData,
  onServerTime,
  outletDataState,
  outletKeys,
  refreshOutletData,
  resetOutletData,
  setItemStock,
} from './outletData';
import type { OutletData } from './outletRecords';
import { readSavedOutletData, saveOutletData } from './savedOutletData';

const eventually = { timeout: 10_000, interval: 25 };

const outletData = (outletId: string, overrides: Partial<OutletData> = {}) =>
  outletDataFixture(outletId, { serverTime: new Date(Date.now() + 90_000).toISOString(), ...overrides });

let peer: HttpPeer;
const bootstrapCalls = () => peer.requests.filter((request) => request.path === '/api/v1/bootstrap');

beforeEach(async () => {
  await clear();
  resetOutletData();
  resetServerClockOffset();
  peer = await startHttpPeer();
  replaceCloudClient(createCloudClient({ baseUrl: peer.baseUrl, getDevice: () => ({ deviceToken: 'd', outletId: 'o-1' }) }));
});
afterEach(() => peer.close());

describe('loadOutletData', () => {
  it('loads, indexes, sets the server clock and saves a copy; the next load asks with the menu version', async () => {
    peer.handle((request, response) => {
      if (request.headers['if-none-match']) return void response.writeHead(304).end();
      if (request.path === '/api/v1/outlet') return sendJson(response, 200, { ...outletData('o-1').outlet, businessDate: '2025-03-11' });
      sendJson(response, 200, outletData('o-1'));
    });
    const serverTimes: string[] = [];
    const stopListening = onServerTime((serverTime) => serverTimes.push(serverTime));
    await loadOutletData('o-1');
    const state = outletDataState();
    expect(state).toMatchObject({ loading: false, error: null });
    expect(state.index!.itemsByShortcode.get('D1')!.id).toBe('dosa');
    expect(serverClockOffset()).toBeGreaterThan(85_000);
    expect(bootstrapCalls()[0]!.headers['if-none-match']).toBeUndefined();
    await vi.waitFor(async () => expect(await readSavedOutletData('o-1')).not.toBeNull(), eventually);

    await loadOutletData('o-1');
    expect(bootstrapCalls()[1]!.headers['if-none-match']).toBe('"o-1-12"');
    expect(outletDataState().data!.outlet.businessDate).toBe('2025-03-11'); // the outlet record only
    expect(outletDataState().data!.items).toHaveLength(1);
    await vi.waitFor(
      async () => expect((await readSavedOutletData('o-1'))!.outlet.businessDate).toBe('2025-03-11'),
      eventually,
    );

    expect(serverTimes).toHaveLength(1); // the 304 brought no new time
    await loadOutletData('o-1', true);
    expect(bootstrapCalls()[2]!.headers['if-none-match']).toBeUndefined();
    expect(serverTimes).toHaveLength(2);
    stopListening();
  });

  it('starts from the saved copy and keeps it quietly when the service fails', async () => {
    await saveOutletData(outletData('o-1', { menuVersion: 9 }));
    peer.handle((_request, response) => sendError(response, 500, 'INTERNAL', 'Database down'));
    await loadOutletData('o-1');
    expect(outletDataState()).toMatchObject({ error: null, loading: false });
    expect(outletDataState().data!.menuVersion).toBe(9);
    expect(bootstrapCalls()[0]!.headers['if-none-match']).toBe('"o-1-9"');

    // The staff's own refresh hears of the failure; the held copy still stays.
    await expect(refreshOutletData('o-1')).rejects.toMatchObject({ status: 500, message: 'Database down' });
    expect(bootstrapCalls()[1]!.headers['if-none-match']).toBeUndefined();
    expect(outletDataState()).toMatchObject({ error: null, loading: false });
    expect(outletDataState().data!.menuVersion).toBe(9);
  });

  it.each([
    {
      answer: 'an error',
      send: (response: ServerResponse) => sendError(response, 503, 'INTERNAL', 'Try later'),
      error: { status: 503, message: 'Try later' },
    },
    {
      answer: 'not outlet data',
      send: (response: ServerResponse) => sendJson(response, 200, { hello: 1 }),
      error: { message: 'The menu could not be read' },
    },
  ])('without any copy $answer is kept for the shell to show; a copy of another outlet does not count', async ({ send, error }) => {
    await saveOutletData(outletData('o-2'));
    peer.handle((_request, response) => send(response));
    await loadOutletData('o-1');
    expect(outletDataState()).toMatchObject({ data: null, loading: false, error });
  });

  it('a stock change rebuilds the index at once and is saved 2 s later with the latest state', async () => {
    peer.handle((_request, response) => sendJson(response, 200, outletData('o-1')));
    await loadOutletData('o-1');
    await vi.waitFor(async () => expect(await readSavedOutletData('o-1')).not.toBeNull(), eventually);
    setItemStock('dosa', false);
    expect(outletDataState().index!.itemsById.get('dosa')!.isInStock).toBe(false);
    expect((await readSavedOutletData('o-1'))!.items[0]!.isInStock).toBe(true); // not yet: the save waits
    setItemStock('dosa', true);
    setItemStock('dosa', false);
    await vi.waitFor(async () => expect((await readSavedOutletData('o-1'))!.items[0]!.isInStock).toBe(false), eventually);
  });

  it('is held in the data cache under its outlet and outlasts the end of a session', async () => {
    peer.handle((_request, response) => sendJson(response, 200, outletData('o-1')));
    await loadOutletData('o-1');
    clearCache();
    expect(queryClient.getQueryData<OutletData>(outletKeys.data('o-1'))!.menuVersion).toBe(12);
    expect(outletDataState().index!.itemsById.has('dosa')).toBe(true);
  });

  it('a forced load replaces a running one, so an older answer cannot undo a menu change', async () => {
    await saveOutletData(outletData('o-1', { menuVersion: 9 }));
    const late: ServerResponse[] = [];
    peer.handle((request, response) => {
      if (request.headers['if-none-match']) return void late.push(response);
      sendJson(response, 200, outletData('o-1', { menuVersion: 13 }));
    });
    const conditional = loadOutletData('o-1');
    await vi.waitFor(() => expect(late).toHaveLength(1), eventually);
    await loadOutletData('o-1', true);
    expect(outletDataState().data!.menuVersion).toBe(13);
    late[0]!.writeHead(304).end();
    await conditional;
    expect(outletDataState()).toMatchObject({ loading: false, error: null });
    expect(outletDataState().data!.menuVersion).toBe(13);
  });
});
