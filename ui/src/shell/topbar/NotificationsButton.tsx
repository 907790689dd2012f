import { Bell } from 'lucide-react';
import { CountBadge } from '../../components/CountBadge';
import { ONLINE_ORDER_FEATURES, gateIsOpen } from '../../cloud/records/featureFlags';
import { setNotificationsOpen, useShellStore } from '../shellStore';
import { useShellEnvironment } from '../shellEnvironment';
import { useOpenTableCallCount, usePendingOnlineOrderCount } from '../shellQueries';

// Online orders waiting, guests calling, and unread approvals and system news.
export function useAttentionCount(): number {
  const { session } = useShellEnvironment();
  const online = usePendingOnlineOrderCount(gateIsOpen(ONLINE_ORDER_FEATURES, session.hasFeature));
  const calls = useOpenTableCallCount();
  const unread = useShellStore(
    (state) =>
      state.notifications.filter((item) => !item.read && (item.kind === 'approval' || item.kind === 'system')).length,
  );
  return online + calls + unread;
}

export function NotificationsButton() {
  const count = useAttentionCount();
  return (
    <button
      type="button"
      className="top-bar__button icon-with-badge"
      aria-label={count > 0 ? `Notifications, ${count} need attention` : 'Notifications'}
      title="Notifications"
      onClick={() => setNotificationsOpen(true)}
    >
      <Bell size={20} aria-hidden />
      <CountBadge count={count} />
    </button>
  );
}
