import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { QueryClient, QueryKey } from '@tanstack/react-query';
import { createQueryClient } from '../cache';
import type { FloorSnapshot, FloorTable } from '../api/floor';
import { setNotifierSinks, type Notice, type SessionNotice } from '../notifier';
import { applyEventEffect, type EffectContext, type OutletDataActions } from './eventEffects';
import { LiveHandlers } from './liveHandlers';
import { parseLiveFrame, type LiveMessage } from './liveMessage';

const cachedKeys: QueryKey[] = [
  ['order', 'o-1'],
  ['order', 'o-2'],
  ['orders', 'running'],
  ['orders', 'online'],
  ['day-end'],
  ['hotel', 'trays'],
  ['tokens'],
  ['shift', 'current'],
  ['table-calls'],
  ['approvals', 'PENDING'],
  ['expenses', '2025-03-10'],
];

let queryClient: QueryClient;
let outlet: OutletDataActions & { calls: unknown[][] };
let context: EffectContext;

function event(type: string, payload: Record<string, unknown> = {}): LiveMessage {
  return parseLiveFrame(JSON.stringify({ type, payload }))!;
}

const invalidatedKeys = () =>
  queryClient
    .getQueryCache()
    .getAll()
    .filter((query) => query.state.isInvalidated)
    .map((query) => query.queryKey);

beforeEach(() => {
  queryClient = createQueryClient();
  for (const key of cachedKeys) queryClient.setQueryData(key, { cached: true });
  const calls: unknown[][] = [];
  outlet = {
    calls,
    heldMenuVersion: () => 12,
    reloadOutletData: (forced) => void calls.push(['reload', forced]),
    setItemStock: (id, inStock) => void calls.push(['stock', id, inStock]),
    setBusinessDate: (date) => void calls.push(['date', date]),
  };
  context = { queryClient, outlet };
});

describe('cache reloads by event', () => {
  it.each([
    {
      type: 'order.updated',
      payload: { orderId: 'o-1' },
      keys: [['order', 'o-1'], ['orders', 'running'], ['orders', 'online'], ['day-end']],
    },
    {
      type: 'order.updated',
      payload: { orderId: 'o-1', roomNumber: '204' },
      keys: [['order', 'o-1'], ['orders', 'running'], ['orders', 'online'], ['day-end'], ['hotel', 'trays']],
    },
    { type: 'kot.updated', payload: { orderId: 'o-2' }, keys: [['order', 'o-2'], ['tokens']] },
    { type: 'invoice.updated', payload: { orderId: 'o-1' }, keys: [['order', 'o-1'], ['day-end']] },
    { type: 'payment.received', payload: { orderId: 'o-1', invoiceId: 'i-1' }, keys: [['order', 'o-1'], ['shift', 'current']] },
    { type: 'table.call', payload: { status: 'OPEN', tableCode: 'T4' }, keys: [['table-calls']] },
    { type: 'approval.requested', payload: {}, keys: [['approvals', 'PENDING']] },
    { type: 'approval.decided', payload: { approval: { id: 'a-1' } }, keys: [['approvals', 'PENDING']] },
    { type: 'online-order.new', payload: {}, keys: [['orders', 'running'], ['orders', 'online']] },
    { type: 'online-order.updated', payload: {}, keys: [['orders', 'online']] },
    { type: 'kot.created', payload: {}, keys: [] },
    { type: 'print.job', payload: { id: 'j-1' }, keys: [] },
  ])('$type $payload', ({ type, payload, keys }) => {
    applyEventEffect(event(type, payload), context);
    expect(new Set(invalidatedKeys().map((key) => JSON.stringify(key)))).toEqual(
      new Set(keys.map((key) => JSON.stringify(key))),
    );
  });

  it('a new business date goes into the outlet data and reloads everything', () => {
    applyEventEffect(event('outlet.business-date', { businessDate: '2025-03-11' }), context);
    expect(outlet.calls).toEqual([['date', '2025-03-11']]);
    expect(invalidatedKeys()).toHaveLength(cachedKeys.length);
  });
});

describe('outlet data by event', () => {
  it.each([
    { payload: { menuVersion: 12 }, calls: [] },
    { payload: { menuVersion: '12' }, calls: [] },
    { payload: { menuVersion: 13 }, calls: [['reload', true]] },
    { payload: {}, calls: [] },
  ])('menu.changed $payload', ({ payload, calls }) => {
    applyEventEffect(event('menu.changed', payload), context);
    expect(outlet.calls).toEqual(calls);
  });

  it('menu.stock sets the dish flag only for a complete payload', () => {
    applyEventEffect(event('menu.stock', { menuItemId: 'd-1', isInStock: false }), context);
    applyEventEffect(event('menu.stock', { menuItemId: 'd-2' }), context);
    expect(outlet.calls).toEqual([['stock', 'd-1', false]]);
  });
});

describe('table.updated', () => {
  const tile = (id: string, status: string) => ({ id, status, tableCode: id.toUpperCase() }) as FloorTable;

  it('replaces the table with the same id or appends a new one', () => {
    queryClient.setQueryData<FloorSnapshot>(['floor'], { zones: [], tables: [tile('t1', 'FREE'), tile('t2', 'FREE')] });
    applyEventEffect(event('table.updated', { ...tile('t2', 'RUNNING') }), context);
    applyEventEffect(event('table.updated', { ...tile('t3', 'FREE') }), context);
    expect(queryClient.getQueryData<FloorSnapshot>(['floor'])!.tables.map((t) => `${t.id}:${t.status}`)).toEqual([
      't1:FREE',
      't2:RUNNING',
      't3:FREE',
    ]);
  });

  it('does nothing when no floor is cached', () => {
    applyEventEffect(event('table.updated', { ...tile('t1', 'RUNNING') }), context);
    expect(queryClient.getQueryData(['floor'])).toBeUndefined();
  });
});

describe('system notifications', () => {
  it.each([
    { level: 'WARNING', expected: 'warning', chime: 1, durationMs: 8000 },
    { level: 'error', expected: 'error', chime: 1, durationMs: 20000 },
    { level: 'success', expected: 'success', chime: 0, durationMs: 8000 },
    { level: 'loud', expected: 'info', chime: 0, durationMs: 8000 },
  ])('level $level shows as $expected', ({ level, expected, chime, durationMs }) => {
    const toasts: Notice[] = [];
    const inbox: SessionNotice[] = [];
    const chimes = vi.fn();
    setNotifierSinks({ toast: (notice) => toasts.push(notice), notify: (notice) => inbox.push(notice), chime: chimes });
    applyEventEffect(event('notification', { level, title: 'Gas low', body: 'Order a cylinder', link: '/shift' }), context);
    expect(toasts).toEqual([{ level: expected, title: 'Gas low', body: 'Order a cylinder', durationMs }]);
    expect(inbox).toEqual([{ kind: 'system', level: expected, title: 'Gas low', body: 'Order a cylinder', link: '/shift' }]);
    expect(chimes).toHaveBeenCalledTimes(chime);
  });
});

describe('LiveHandlers', () => {
  it('runs type handlers, then every-type handlers, each isolated from a failing one', () => {
    const handlers = new LiveHandlers();
    const order: string[] = [];
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    handlers.on('*', () => order.push('every'));
    handlers.on('order.updated', () => {
      throw new Error('screen gone');
    });
    const off = handlers.on('order.updated', (payload) => order.push(`typed:${String(payload.orderId)}`));
    handlers.on('kot.updated', () => order.push('other'));
    handlers.dispatch(event('order.updated', { orderId: 'o-1' }));
    expect(order).toEqual(['typed:o-1', 'every']);
    expect(errors).toHaveBeenCalledWith('[ws] listener error', expect.any(Error));
    off();
    handlers.dispatch(event('order.updated', { orderId: 'o-2' }));
    expect(order).toEqual(['typed:o-1', 'every', 'every']);
    errors.mockRestore();
  });
});
