import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QueryObserver } from '@tanstack/react-query';
import { ApiError } from './apiError';
import { createQueryClient, invalidateIn } from './cache';

const failing = (status: number) => new ApiError({ status, code: 'X', message: `failed ${status}` });

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('load retries', () => {
  it.each([
    { error: failing(404), calls: 1 },
    { error: failing(400), calls: 1 },
    { error: failing(499), calls: 1 },
    { error: failing(500), calls: 3 },
    { error: failing(0), calls: 3 }, // no network
    { error: new TypeError('broken answer'), calls: 3 },
  ])('$error.message is tried $calls times', async ({ error, calls }) => {
    const client = createQueryClient();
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
