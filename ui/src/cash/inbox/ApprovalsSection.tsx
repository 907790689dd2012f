// Requests waiting for a manager: one's own wait with a badge; a manager
// decides the others' here with an optional note.
import { useQueryClient } from '@tanstack/react-query';
import { useId, useState } from 'react';
import type { Approval } from '../../cloud/api/approvals';
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { toast } from '../../cloud/notifier';
import { approvalKeys } from '../../cloud/queries/serviceQueries';
import { approvalActions } from '../../cloud/records/orderEnums';
import { cutToCharacters } from '../../components/characterLimit';
import { StatusBadge } from '../../components/StatusBadge';
import { inboxTimeText, NOTE_MAX_CHARACTERS } from './inboxTexts';
import type { InboxAction } from './useInboxAction';

export interface ApprovalsSectionProps {
  approvals: readonly Approval[];
  userId: string;
  canApprove: boolean;
  timezone: string | null;
  action: InboxAction;
}

export function ApprovalsSection({ approvals, userId, canApprove, timezone, action }: ApprovalsSectionProps) {
  return (
    <section className="inbox__section" aria-labelledby="inbox-approvals">
      <h3 id="inbox-approvals" className="inbox__heading">Waiting for approval</h3>
      <ul className="inbox__list">
        {approvals.map((approval) => (
          <ApprovalRow
            key={approval.id}
            approval={approval}
            own={approval.requestedByUserId === userId}
            canApprove={canApprove}
            timezone={timezone}
            action={action}
          />
        ))}
      </ul>
    </section>
  );
}

interface ApprovalRowProps {
  approval: Approval;
  own: boolean;
  canApprove: boolean;
  timezone: string | null;
  action: InboxAction;
}

function ApprovalRow({ approval, own, canApprove, timezone, action }: ApprovalRowProps) {
  const queryClient = useQueryClient();
  const noteId = useId();
  const [note, setNote] = useState('');
  const label = approvalActions.label(approval.action);
  const decide = (approve: boolean) =>
    action.run(`${approve ? 'approve' : 'reject'}:${approval.id}`, async () => {
      const trimmed = note.trim();
      try {
        await cloudApi.approvals.decide(approval.id, approve, trimmed === '' ? null : trimmed);
        toast({ level: 'success', title: approve ? 'Approved' : 'Rejected' });
        await queryClient.invalidateQueries({ queryKey: approvalKeys.pending() });
      } catch (error) {
        reportMutationError(error, approvalKeys.pending());
      }
    });
  const busyOf = (approve: boolean) => action.busyKey === `${approve ? 'approve' : 'reject'}:${approval.id}`;
  return (
    <li className="inbox__row inbox__row--stacked" aria-label={label}>
      <div className="inbox__row-text">
        <strong>{label}</strong>
        <span>{approval.summary}</span>
        <span className="inbox__muted">
          {own ? 'Your request' : approval.requestedByName || 'Someone'}
          {approval.createdAt ? ` · ${inboxTimeText(approval.createdAt, timezone)}` : ''}
        </span>
      </div>
      {own && <StatusBadge label="Waiting" tone="warning" />}
      {!own && canApprove && (
        <div className="inbox__decision">
          <label className="field" htmlFor={noteId}>
            <span className="field__label">Note (optional)</span>
            <input
              id={noteId}
              className="field__input"
              value={note}
              disabled={action.busyKey !== null}
              onChange={(event) => setNote(cutToCharacters(event.target.value, NOTE_MAX_CHARACTERS))}
            />
          </label>
          <div className="inbox__row-actions">
            {[false, true].map((approve) => (
              <button
                key={String(approve)}
                type="button"
                className={`button ${approve ? 'button--primary' : 'button--danger'}`}
                disabled={action.busyKey !== null}
                aria-busy={busyOf(approve)}
                onClick={() => decide(approve)}
              >
                {approve ? 'Approve' : 'Reject'}
              </button>
            ))}
          </div>
        </div>
      )}
    </li>
  );
}
