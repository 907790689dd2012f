// The drawer "Notifications": what needs the counter's attention now (online
// orders waiting, guests calling, requests for a manager) and what this
// session was told. The shell draws it and gives it the signed-in person.
import { useQuery } from '@tanstack/react-query';
import { useNavigate } from 'react-router';
import { errorMessage } from '../../cloud/errors';
import { tableCallsQuery } from '../../cloud/queries/floorQueries';
import { onlineOrdersQuery } from '../../cloud/queries/orderQueries';
import { pendingApprovalsQuery } from '../../cloud/queries/serviceQueries';
import { Dialog } from '../../components/Dialog';
import { EmptyState } from '../../components/EmptyState';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';
import { ApprovalsSection } from './ApprovalsSection';
import { onlineWaitingText } from './inboxTexts';
import { SessionSection, type InboxNotification } from './SessionSection';
import { TableCallsSection } from './TableCallsSection';
import { useInboxAction } from './useInboxAction';
import './InboxDrawer.css';

export const APPROVE_PERMISSION = 'CAN_APPROVE_EXCEPTIONS';

export interface InboxDrawerProps {
  userId: string;
  hasPermission(code: string): boolean;
  // The outlet takes online orders (its feature flags).
  onlineOrders: boolean;
  timezone: string | null;
  notifications: readonly InboxNotification[];
  onClearNotifications(): void;
  // Closing marks the session's notifications read (the shell's part).
  onClose(): void;
}

export function InboxDrawer(props: InboxDrawerProps) {
  const { userId, hasPermission, onlineOrders, timezone, notifications, onClearNotifications, onClose } = props;
  const navigate = useNavigate();
  const action = useInboxAction();
  const online = useQuery({ ...onlineOrdersQuery(), enabled: onlineOrders });
  const calls = useQuery(tableCallsQuery());
  const approvals = useQuery(pendingApprovalsQuery());

  const waiting = onlineOrders ? (online.data ?? []).filter((order) => order.acceptanceStatus === 'PENDING').length : 0;
  const openCalls = calls.data ?? [];
  const pending = (approvals.data ?? []).filter((approval) => approval.status === 'PENDING');
  const failed = [calls, approvals].filter((query) => query.isError && query.data === undefined);
  const settled = !calls.isPending && !approvals.isPending && (!onlineOrders || !online.isPending);
  const caughtUp = settled && failed.length === 0 && waiting + openCalls.length + pending.length + notifications.length === 0;

  return (
    <Dialog title="Notifications" onClose={onClose} className="inbox">
      {caughtUp && (
        <EmptyState title="All caught up" text="Online orders, table calls and approval requests appear here." />
      )}
      {failed.map((query, index) => (
        <LoadErrorPanel
          key={index}
          message={errorMessage(query.error)}
          busy={query.isFetching}
          onRetry={() => void query.refetch()}
        />
      ))}
      {waiting > 0 && (
        <div className="inbox__online">
          <strong>{onlineWaitingText(waiting)}</strong>
          <button
            type="button"
            className="button button--primary"
            onClick={() => {
              onClose();
              void navigate('/online');
            }}
          >
            Review
          </button>
        </div>
      )}
      {openCalls.length > 0 && <TableCallsSection calls={openCalls} action={action} />}
      {pending.length > 0 && (
        <ApprovalsSection
          approvals={pending}
          userId={userId}
          canApprove={hasPermission(APPROVE_PERMISSION)}
          timezone={timezone}
          action={action}
        />
      )}
      {notifications.length > 0 && (
        <SessionSection notifications={notifications} timezone={timezone} onClear={onClearNotifications} />
      )}
    </Dialog>
  );
}
