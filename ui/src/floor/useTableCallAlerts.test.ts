import { afterEach, describe, expect, it, vi } from 'vitest';
import { clearToasts, useToastStore } from '../components/toasts';
import { alertTableCall, TABLE_CALL_TOAST_MS } from './useTableCallAlerts';

afterEach(() => clearToasts());

describe('a guest calling', () => {
  it.each([
    [{ status: 'OPEN', tableCode: 'T4', callType: 'WATER' }, 'Table T4: Water'],
    [{ status: 'OPEN', roomNumber: '204', callType: 'BILL' }, 'Room 204: Bill Please'],
    [{ status: 'OPEN', tableCode: 'T1', callType: 'WAITER' }, 'Table T1: Call Waiter'],
  ])('%j chimes and warns for 8 s with "%s"', (call, title) => {
    const chime = vi.fn();
    alertTableCall(call, chime);
    expect(chime).toHaveBeenCalledTimes(1);
    expect(useToastStore.getState().toasts).toMatchObject([{ level: 'warning', title, durationMs: TABLE_CALL_TOAST_MS }]);
  });

  it.each(['ACKNOWLEDGED', 'RESOLVED'])('a call already %s stays quiet', (status) => {
    const chime = vi.fn();
    alertTableCall({ status, tableCode: 'T4', callType: 'WATER' }, chime);
    expect(chime).not.toHaveBeenCalled();
    expect(useToastStore.getState().toasts).toEqual([]);
  });
});
