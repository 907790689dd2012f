// The approval dialog's states: manager PIN, or a remote request that is not
// sent yet, being sent, or waiting for a manager's decision.
import type { ApprovalState } from '../../cloud/api/approvals';

export type ApprovalMode = 'pin' | 'remote';
export type RemotePhase = 'notSent' | 'sending' | 'waiting';

export interface ApprovalDialogState {
  mode: ApprovalMode;
  remote: RemotePhase;
  approvalId: string | null;
  // Once a request went out, the PIN cannot be chosen again in this dialog.
  requestSent: boolean;
  digits: string;
  busy: boolean;
  error: string | null;
  // Wrong manager PINs or cards so far: each one shakes the dots.
  failures: number;
}

export const initialApprovalDialogState: ApprovalDialogState = {
  mode: 'pin',
  remote: 'notSent',
  approvalId: null,
  requestSent: false,
  digits: '',
  busy: false,
  error: null,
  failures: 0,
};

export type ApprovalDialogEvent =
  | { type: 'chooseMode'; mode: ApprovalMode }
  | { type: 'digits'; digits: string }
  | { type: 'started' }
  | { type: 'verifyFailed'; message: string }
  | { type: 'sendFailed'; message: string }
  | { type: 'sent'; approvalId: string }
  | { type: 'stillPending' }
  | { type: 'ended'; message: string }
  | { type: 'checkFailed'; message: string };

// From "Send request" on, the manager PIN is closed to this dialog.
export function isPinClosed(state: ApprovalDialogState): boolean {
  return state.requestSent || state.remote === 'sending';
}

export function approvalDialogReducer(state: ApprovalDialogState, event: ApprovalDialogEvent): ApprovalDialogState {
  switch (event.type) {
    case 'chooseMode':
      if (event.mode === 'pin' && isPinClosed(state)) return state;
      return { ...state, mode: event.mode, error: null };
    case 'digits':
      return { ...state, digits: event.digits };
    case 'started':
      return { ...state, busy: true, error: null, remote: state.mode === 'remote' && state.remote === 'notSent' ? 'sending' : state.remote };
    case 'verifyFailed':
      return { ...state, busy: false, digits: '', error: event.message, failures: state.failures + 1 };
    case 'sendFailed':
      return { ...state, busy: false, remote: 'notSent', error: event.message };
    case 'sent':
      return { ...state, busy: false, remote: 'waiting', approvalId: event.approvalId, requestSent: true };
    case 'stillPending':
      return { ...state, busy: false };
    case 'ended':
      return { ...state, busy: false, remote: 'notSent', approvalId: null, error: event.message };
    case 'checkFailed':
      return { ...state, busy: false, error: event.message };
  }
}

export const EXPIRED_MESSAGE = 'The request expired. Ask again.';

export type CheckOutcome = { kind: 'approved'; token: string } | { kind: 'pending' } | { kind: 'ended'; message: string };

export function rejectionMessage(decidedByName: string | null | undefined, note: string | null | undefined): string {
  const who = decidedByName?.trim() || 'The manager';
  const why = note?.trim();
  return why ? `${who} rejected this request: ${why}` : `${who} rejected this request.`;
}

export function interpretApprovalCheck({ approval, approvalToken }: ApprovalState): CheckOutcome {
  if (approval.status === 'PENDING') return { kind: 'pending' };
  if (approval.status === 'REJECTED') {
    return { kind: 'ended', message: rejectionMessage(approval.decidedByName, approval.decisionNote) };
  }
  // Approved without a token cannot be used: ask again, as for an expired one.
  if (approval.status === 'APPROVED' && approvalToken) return { kind: 'approved', token: approvalToken };
  return { kind: 'ended', message: EXPIRED_MESSAGE };
}
