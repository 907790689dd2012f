import { describe, expect, it, vi } from 'vitest';
import { createNoPrinterHint } from './noPrinterHint';

describe('the one-time no-printer hint', () => {
  it.each([
    { who: 'a manager of devices', canManage: true, setupOpened: 1, toasts: 0 },
    { who: 'a cashier', canManage: false, setupOpened: 0, toasts: 1 },
    { who: 'a counter not told who is signed in', canManage: null, setupOpened: 0, toasts: 1 },
  ])('is given to $who once per run', ({ canManage, setupOpened, toasts }) => {
    const toast = vi.fn(() => 1);
    const openPrinterSetup = vi.fn();
    const hint = createNoPrinterHint(toast);
    if (canManage !== null) hint.configure({ canManageDevices: () => canManage, openPrinterSetup });
    hint.give();
    hint.give();
    hint.give();
    expect(openPrinterSetup).toHaveBeenCalledTimes(setupOpened);
    expect(toast).toHaveBeenCalledTimes(toasts);
    if (toasts) {
      expect(toast).toHaveBeenCalledWith({
        level: 'info',
        title: 'No printer is connected yet',
        body: 'The owner can choose one here: printer button at the top.',
        durationMs: 10_000,
      });
    }
  });
});
