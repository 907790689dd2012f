import { afterEach, describe, expect, it } from 'vitest';
import { recordNotices } from '../testing/noticeRecorder';
import {
  alertApprovalDecided,
  alertApprovalRequested,
  APPROVAL_REQUEST_TOAST_MS,
  setApprovalWatcher,
  type ApprovalWatcher,
} from './approvalAlerts';

const MANAGER: ApprovalWatcher = { userId: 'u-manager', canApprove: true };
const CASHIER: ApprovalWatcher = { userId: 'u-cashier', canApprove: false };

const request = {
  id: 'ap-1',
  action: 'VOID_BILL',
  status: 'PENDING',
  summary: 'Void bill INV-12: guest left',
  requestedByUserId: 'u-cashier',
  requestedByName: 'Ravi',
  createdAt: '2025-03-10T12:00:00Z',
};

function listen(watcher: ApprovalWatcher | null) {
  setApprovalWatcher(watcher);
  return recordNotices();
}

const quiet = { chimes: 0, toasts: [], inbox: [] };

afterEach(() => setApprovalWatcher(null));

describe('a new approval request', () => {
  it('alerts a manager with the chime, an inbox entry and a 10 s warning', () => {
    const heard = listen(MANAGER);
    alertApprovalRequested(request);
    expect(heard.chimes).toBe(1);
    expect(heard.inbox).toEqual([
      { kind: 'approval', level: 'warning', title: 'Ravi needs approval', body: request.summary, link: null },
    ]);
    expect(heard.toasts).toEqual([
      { level: 'warning', title: 'Ravi: Void bill', body: request.summary, durationMs: APPROVAL_REQUEST_TOAST_MS },
    ]);
  });

  it.each([
    ['a manager who asked it themselves', { userId: 'u-cashier', canApprove: true }],
    ['staff who cannot approve', { userId: 'u-other', canApprove: false }],
    ['nobody signed in', null],
  ])('stays quiet for %s', (_, watcher) => {
    const heard = listen(watcher);
    alertApprovalRequested(request);
    expect(heard).toEqual(quiet);
  });
});

describe('a decision', () => {
  it.each([
    ['APPROVED', 'success', 'Request approved'],
    ['REJECTED', 'error', 'Request rejected'],
  ])('%s tells the requester in the inbox, without a toast', (status, level, title) => {
    const heard = listen(CASHIER);
    alertApprovalDecided({ approval: { ...request, status } });
    expect(heard).toEqual({ chimes: 0, toasts: [], inbox: [{ kind: 'approval', level, title, body: request.summary, link: null }] });
  });

  it('tells nobody else, a manager included', () => {
    const heard = listen(MANAGER);
    alertApprovalDecided({ approval: { ...request, status: 'APPROVED' } });
    expect(heard).toEqual(quiet);
  });
});
