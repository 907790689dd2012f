// The item, order and bill dialogs' calls: under the manager's approval when
// one is asked for, and a failure reported the shared way (a stale version
// reloads the order).
import { runWithApproval } from '../../../cash/approvals/runWithApproval';
import type { ApprovalRequest } from '../../../cash/approvals/approvalTypes';
import { reportMutationError } from '../../../cloud/errors';
import { orderKeys } from '../../../cloud/queries/orderQueries';

// The call's answer; undefined when no approval was given or the call failed.
export async function runOrderCall<T>(
  orderId: string,
  approval: ApprovalRequest | null,
  call: (approvalToken: string | undefined) => Promise<T>,
): Promise<T | undefined> {
  try {
    return approval ? await runWithApproval(approval, call) : await call(undefined);
  } catch (error) {
    reportMutationError(error, orderKeys.order(orderId));
    return undefined;
  }
}
