// What a screen asks a manager to allow.
import { approvalActions, type ApprovalAction, type ApprovalEntityType } from '../../cloud/records/orderEnums';

export interface ApprovalRequest {
  action: ApprovalAction;
  entityType: ApprovalEntityType;
  entityId?: string | null;
  // The text the manager reads.
  summary: string;
  // The largest value being allowed (a discount, a quantity).
  maxValue?: number | null;
  // Ask before trying the action, rather than when the service asks.
  preApprove?: boolean;
}

export function isApprovalAction(value: unknown): value is ApprovalAction {
  return typeof value === 'string' && (approvalActions.values as readonly string[]).includes(value);
}
