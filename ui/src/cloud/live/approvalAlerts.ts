// Approval news arriving live: a manager hears of others' requests, the
// requester of the decision on their own. Who is watching comes from the
// signed-in session through `setApprovalWatcher`; without one nobody is alerted.
import type { Approval } from '../api/approvals';
import { approvalActions } from '../records/orderEnums';
import { notifySession, soundChime, toast } from '../notifier';
import type { LivePayload } from './liveMessage';

export const APPROVAL_REQUEST_TOAST_MS = 10_000;

export interface ApprovalWatcher {
  userId: string;
  canApprove: boolean;
}

let watcher: ApprovalWatcher | null = null;

export function setApprovalWatcher(next: ApprovalWatcher | null): void {
  watcher = next;
}

function asApproval(value: unknown): Approval | null {
  const record = value as Partial<Approval> | null | undefined;
  return record && typeof record.id === 'string' ? (record as Approval) : null;
}

export function alertApprovalRequested(payload: LivePayload): void {
  const approval = asApproval(payload);
  if (!approval || !watcher?.canApprove || approval.requestedByUserId === watcher.userId) return;
  const requester = approval.requestedByName || 'Someone';
  const summary = approval.summary ?? '';
  soundChime();
  notifySession({ kind: 'approval', level: 'warning', title: `${requester} needs approval`, body: summary, link: null });
  toast({
    level: 'warning',
    title: `${requester}: ${approvalActions.label(approval.action)}`,
    ...(summary ? { body: summary } : {}),
    durationMs: APPROVAL_REQUEST_TOAST_MS,
  });
}

export function alertApprovalDecided(payload: LivePayload): void {
  const approval = asApproval(payload.approval);
  if (!approval || !watcher || approval.requestedByUserId !== watcher.userId) return;
  const body = approval.summary ?? '';
  if (approval.status === 'APPROVED') {
    notifySession({ kind: 'approval', level: 'success', title: 'Request approved', body, link: null });
  } else if (approval.status === 'REJECTED') {
    notifySession({ kind: 'approval', level: 'error', title: 'Request rejected', body, link: null });
  }
}
