import { afterEach, describe, expect, it, vi } from 'vitest';
import { recordNotices } from '../testing/noticeRecorder';
import { alertTableCall, TABLE_CALL_TOAST_MS } from './tableCallAlert';

afterEach(() => vi.restoreAllMocks());

describe('a guest calling', () => {
  it.each([
    [{ status: 'OPEN', tableCode: 'T4', callType: 'WATER' }, 'Table T4', 'Water'],
    [{ status: 'OPEN', roomNumber: '204', callType: 'BILL' }, 'Room 204', 'Bill Please'],
    [{ status: 'OPEN', tableCode: 'T1', callType: 'WAITER' }, 'Table T1', 'Call Waiter'],
  ])('%j chimes, goes to the inbox and warns for 8 s', (call, title, kind) => {
    const heard = recordNotices();
    alertTableCall(call);
    expect(heard.chimes).toBe(1);
    expect(heard.inbox).toEqual([{ kind: 'call', level: 'warning', title, body: kind, link: null }]);
    expect(heard.toasts).toEqual([{ level: 'warning', title: `${title}: ${kind}`, durationMs: TABLE_CALL_TOAST_MS }]);
  });

  it.each(['ACKNOWLEDGED', 'RESOLVED'])('a call already %s stays quiet', (status) => {
    const heard = recordNotices();
    alertTableCall({ status, tableCode: 'T4', callType: 'WATER' });
    expect(heard).toEqual({ chimes: 0, toasts: [], inbox: [] });
  });
});
