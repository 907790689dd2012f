// Approval requests sent to managers, and their decisions.
import type { CloudClient } from '../client';
import type { ApprovalAction, ApprovalEntityType } from '../records/orderEnums';
import { path } from './path';

export interface Approval {
  id: string;
  action: ApprovalAction | (string & {});
  status: 'PENDING' | 'APPROVED' | 'REJECTED' | (string & {}); // any other: expired
  summary: string;
  requestedByUserId?: string | null;
  requestedByName?: string | null;
  createdAt?: string | null;
  decidedByName?: string | null;
  decisionNote?: string | null;
}

export interface ApprovalRequestBody {
  action: ApprovalAction;
  entityType: ApprovalEntityType;
  entityId: string | null;
  summary: string;
  maxValue: number | null;
}

export interface ApprovalState {
  approval: Approval;
  approvalToken?: string | null; // when approved
}

export function approvalsApi(client: () => CloudClient) {
  return {
    request: (body: ApprovalRequestBody) => client().post<Approval>('/approvals', body),
    get: (approvalId: string) => client().get<ApprovalState>(path`/approvals/${approvalId}`),
    list: () => client().get<Approval[]>('/approvals', { query: { status: 'PENDING' } }),
    decide: (approvalId: string, approve: boolean, note: string | null) =>
      client().post<void>(path`/approvals/${approvalId}/decide`, { approve, note }),
  };
}
