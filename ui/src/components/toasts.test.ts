import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearToasts, DEFAULT_TOAST_MS, dismissToast, showToast, useToastStore } from './toasts';

const titles = () => useToastStore.getState().toasts.map((toast) => toast.title);

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  clearToasts();
  vi.useRealTimers();
});

describe('toasts', () => {
  it('keeps at most four, the newest pushing the oldest out', () => {
    for (const title of ['one', 'two', 'three', 'four', 'five', 'six']) showToast({ level: 'info', title });
    expect(titles()).toEqual(['three', 'four', 'five', 'six']);
  });

  it('leaves after 3.5 seconds unless the caller gives another time', () => {
    showToast({ level: 'success', title: 'Cash drawer opened' });
    showToast({ level: 'error', title: 'Printer jammed', durationMs: 20_000 });
    vi.advanceTimersByTime(DEFAULT_TOAST_MS - 1);
    expect(titles()).toEqual(['Cash drawer opened', 'Printer jammed']);
    vi.advanceTimersByTime(1);
    expect(titles()).toEqual(['Printer jammed']);
    vi.advanceTimersByTime(20_000 - DEFAULT_TOAST_MS);
    expect(titles()).toEqual([]);
  });

  it('merges the same title and text while it is shown, and keeps it up from the latest', () => {
    const first = showToast({ level: 'success', title: 'Menu and settings refreshed' });
    vi.advanceTimersByTime(3000);
    for (let again = 0; again < 5; again += 1) {
      expect(showToast({ level: 'success', title: 'Menu and settings refreshed' })).toBe(first);
    }
    showToast({ level: 'error', title: 'Printer jammed', body: 'Ref: r1' });
    showToast({ level: 'error', title: 'Printer jammed', body: 'Ref: r2' });
    expect(titles()).toEqual(['Menu and settings refreshed', 'Printer jammed', 'Printer jammed']);
    vi.advanceTimersByTime(DEFAULT_TOAST_MS - 1);
    expect(titles()).toContain('Menu and settings refreshed');
    vi.advanceTimersByTime(1);
    expect(titles()).toEqual([]);
    showToast({ level: 'success', title: 'Menu and settings refreshed' });
    expect(titles()).toEqual(['Menu and settings refreshed']); // gone before: shown anew
  });

  it('closed early, a toast takes no later toast with it when its time runs out', () => {
    const first = showToast({ level: 'info', title: 'first' });
    dismissToast(first);
    vi.advanceTimersByTime(1000);
    showToast({ level: 'info', title: 'second' });
    vi.advanceTimersByTime(DEFAULT_TOAST_MS - 1000);
    expect(titles()).toEqual(['second']);
  });
});
