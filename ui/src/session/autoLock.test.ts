// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startAutoLock } from './autoLock';
import { HEARTBEAT_EVERY_MS, startHeartbeat } from './heartbeat';

const MINUTE = 60_000;
let stop: () => void = () => {};

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  stop();
  vi.useRealTimers();
});

function autoLockAfter(minutes: number) {
  const state = { locked: false, locks: 0 };
  stop = startAutoLock({
    minutes: () => minutes,
    isLocked: () => state.locked,
    lock: () => {
      state.locked = true;
      state.locks += 1;
    },
  });
  return state;
}

describe('auto-lock', () => {
  it('locks once more than the quiet period has passed without use', async () => {
    const state = autoLockAfter(2);
    await vi.advanceTimersByTimeAsync(2 * MINUTE);
    expect(state.locks).toBe(0);
    await vi.advanceTimersByTimeAsync(1000);
    expect(state.locks).toBe(1);
  });

  it.each(['pointerdown', 'pointermove', 'keydown', 'wheel'])('counts a %s as use', async (type) => {
    const state = autoLockAfter(1);
    await vi.advanceTimersByTimeAsync(50_000);
    window.dispatchEvent(new Event(type));
    await vi.advanceTimersByTimeAsync(50_000);
    expect(state.locks).toBe(0);
    await vi.advanceTimersByTimeAsync(11_000);
    expect(state.locks).toBe(1);
  });

  it('never locks with 0 minutes', async () => {
    const state = autoLockAfter(0);
    await vi.advanceTimersByTimeAsync(600 * MINUTE);
    expect(state.locks).toBe(0);
  });

  it('starts the quiet period again after an unlock', async () => {
    const state = autoLockAfter(1);
    await vi.advanceTimersByTimeAsync(MINUTE + 1000);
    expect(state.locks).toBe(1);
    await vi.advanceTimersByTimeAsync(10 * MINUTE); // locked meanwhile
    state.locked = false;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(state.locks).toBe(1);
  });
});

describe('heartbeat', () => {
  it('beats at most once a minute and shrugs off failures', async () => {
    const send = vi.fn(() => Promise.reject(new Error('offline')));
    stop = startHeartbeat(send);
    await vi.advanceTimersByTimeAsync(1000);
    expect(send).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(HEARTBEAT_EVERY_MS - 1000);
    expect(send).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(send).toHaveBeenCalledTimes(2);
  });
});
