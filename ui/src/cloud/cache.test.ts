// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { onlineManager, QueryObserver } from '@tanstack/react-query';
import { ApiError } from './apiError';
import { createQueryClient, invalidateIn } from './cache';

const failing = (status: number) => new ApiError({ status, code: 'X', message: `failed ${status}` });

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('load retries', () => {
  afterEach(() => onlineManager.setOnline(true));

  it.each([
    { error: failing(404), calls: 1, online: true },
    { error: failing(400), calls: 1, online: true },
    { error: failing(499), calls: 1, online: true },
    { error: failing(500), calls: 3, online: true },
    { error: failing(0), calls: 3, online: true }, // no network
    { error: new TypeError('broken answer'), calls: 3, online: true },
    // The browser reporting no network changes nothing: the load fails on the same schedule.
    { error: failing(0), calls: 3, online: false },
    { error: failing(404), calls: 1, online: false },
  ])('$error.message is tried $calls times (browser online: $online)', async ({ error, calls, online }) => {
    const client = createQueryClient();
    onlineManager.setOnline(online);
    const load = vi.fn().mockRejectedValue(error);
    const result = client.fetchQuery({ queryKey: ['floor'], queryFn: load }).catch((caught: unknown) => caught);
    await vi.advanceTimersByTimeAsync(0);
    expect(load).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(999);
    expect(load).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(load).toHaveBeenCalledTimes(Math.min(calls, 2));
    await vi.advanceTimersByTimeAsync(2000);
    expect(load).toHaveBeenCalledTimes(calls);
    expect(await result).toBe(error);
  });
});

describe('without the browser\'s network or focus', () => {
  afterEach(() => onlineManager.setOnline(true));

  it('sends a change at once and never later on its own', async () => {
    const client = createQueryClient();
    onlineManager.setOnline(false);
    const send = vi.fn().mockResolvedValue('sent');
    const sending = client.getMutationCache().build(client, { mutationFn: send }).execute(undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(send).toHaveBeenCalledTimes(1);
    await expect(sending).resolves.toBe('sent');
    onlineManager.setOnline(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(send).toHaveBeenCalledTimes(1);
  });

  it('keeps the retry schedule while the window is hidden, and the window coming back reloads nothing', async () => {
    let visibility: DocumentVisibilityState = 'hidden';
    const visibilityState = vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
    const client = createQueryClient();
    const load = vi.fn().mockRejectedValueOnce(failing(500)).mockResolvedValue('floor');
    const shown = new QueryObserver(client, { queryKey: ['floor'], queryFn: load });
    const unsubscribe = shown.subscribe(() => {});
    await vi.advanceTimersByTimeAsync(1000);
    expect(load).toHaveBeenCalledTimes(2);
    expect(shown.getCurrentResult().data).toBe('floor');
    visibility = 'visible';
    window.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(60_000);
    expect(load).toHaveBeenCalledTimes(2);
    unsubscribe();
    visibilityState.mockRestore();
  });
});

describe('invalidateIn', () => {
  it('reaches every key under a prefix, reloads only shown entries, and the empty key reaches all', async () => {
    const client = createQueryClient();
    const loads = { a: vi.fn().mockResolvedValue(1), b: vi.fn().mockResolvedValue(2), c: vi.fn().mockResolvedValue(3) };
    const shown = new QueryObserver(client, { queryKey: ['orders', 'running'], queryFn: loads.a });
    const unsubscribe = shown.subscribe(() => {});
    await client.fetchQuery({ queryKey: ['orders', 'online'], queryFn: loads.b });
    await client.fetchQuery({ queryKey: ['floor'], queryFn: loads.c });
    await vi.advanceTimersByTimeAsync(0);

    await invalidateIn(client, [['orders']]);
    expect(loads.a).toHaveBeenCalledTimes(2); // shown: reloaded
    expect(loads.b).toHaveBeenCalledTimes(1); // not shown: only marked stale
    expect(client.getQueryState(['orders', 'online'])?.isInvalidated).toBe(true);
    expect(client.getQueryState(['floor'])?.isInvalidated).toBe(false);

    await invalidateIn(client, [[]]);
    expect(client.getQueryState(['floor'])?.isInvalidated).toBe(true);
    unsubscribe();
  });
});
