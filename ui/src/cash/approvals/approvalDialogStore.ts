// The one approval dialog of the counter. Opening it gives a promise of the
// approval token (null when not approved); a new request, or locking the
// screen, closes a pending one as not approved.
import { create } from 'zustand';
import type { ApprovalRequest } from './approvalTypes';

interface PendingApproval {
  id: number;
  request: ApprovalRequest;
  settle: (token: string | null) => void;
}

interface ApprovalDialogState {
  pending: PendingApproval | null;
}

export const useApprovalDialogStore = create<ApprovalDialogState>(() => ({ pending: null }));

let nextRequestId = 1;

export function closeApprovalDialog(token: string | null = null): void {
  const { pending } = useApprovalDialogStore.getState();
  if (!pending) return;
  useApprovalDialogStore.setState({ pending: null });
  pending.settle(token);
}

export function askForApproval(request: ApprovalRequest): Promise<string | null> {
  closeApprovalDialog(null);
  return new Promise((resolve) => {
    useApprovalDialogStore.setState({ pending: { id: nextRequestId++, request, settle: resolve } });
  });
}

// Locking the counter must not leave a manager's approval waiting for the next user.
export function cancelApprovalDialog(): void {
  closeApprovalDialog(null);
}
