// Runs a guarded action, getting a manager's approval first when the screen
// knows it is needed, or when the service answers APPROVAL_REQUIRED.
import { isApiError } from '../../cloud/apiError';
import { askForApproval } from './approvalDialogStore';
import { isApprovalAction, type ApprovalRequest } from './approvalTypes';

export type ApprovalAsker = (request: ApprovalRequest) => Promise<string | null>;

// The action takes the approval token (or none) and makes the cloud call.
export type GuardedAction<T> = (approvalToken: string | undefined) => Promise<T>;

function approvalRequiredFor(error: unknown, request: ApprovalRequest): ApprovalRequest | null {
  if (!isApiError(error) || error.code !== 'APPROVAL_REQUIRED') return null;
  const named = error.details?.action;
  return isApprovalAction(named) ? { ...request, action: named } : request;
}

// The action's result, or undefined when no approval was given. Other
// failures, and a second refusal after approval, go to the caller.
export async function runWithApproval<T>(
  request: ApprovalRequest,
  action: GuardedAction<T>,
  ask: ApprovalAsker = askForApproval,
): Promise<T | undefined> {
  let token: string | undefined;
  if (request.preApprove) {
    token = (await ask(request)) || undefined;
    if (token === undefined) return undefined;
  }
  try {
    return await action(token);
  } catch (error) {
    const approvalNeeded = token === undefined ? approvalRequiredFor(error, request) : null;
    if (!approvalNeeded) throw error;
    const granted = await ask(approvalNeeded);
    if (!granted) return undefined;
    return action(granted);
  }
}
