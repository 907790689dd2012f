// The inbox drawer as the frame draws it: opened from the top bar, given the
// session's notifications and the signed-in person. While the frame is up it
// also tells the live layer who is watching for approval news.
import { useEffect } from 'react';
import { APPROVE_PERMISSION, InboxDrawer } from '../cash/inbox/InboxDrawer';
import { setApprovalWatcher } from '../cloud/live/approvalAlerts';
import { ONLINE_ORDER_FEATURES, gateIsOpen } from '../cloud/records/featureFlags';
import { useShellEnvironment } from './shellEnvironment';
import { clearNotifications, setNotificationsOpen, useShellStore } from './shellStore';
import { useShellOutlet } from './useShellOutlet';

export function NotificationDrawerHost() {
  const { session } = useShellEnvironment();
  const open = useShellStore((state) => state.notificationsOpen);
  const notifications = useShellStore((state) => state.notifications);
  const timezone = useShellOutlet().outlet?.timezone ?? null;
  const userId = session.user.id;
  const canApprove = session.hasPermission(APPROVE_PERMISSION);

  useEffect(() => {
    setApprovalWatcher({ userId, canApprove });
    return () => setApprovalWatcher(null);
  }, [userId, canApprove]);

  if (!open) return null;
  return (
    <InboxDrawer
      userId={userId}
      hasPermission={session.hasPermission}
      onlineOrders={gateIsOpen(ONLINE_ORDER_FEATURES, session.hasFeature)}
      timezone={timezone}
      notifications={notifications}
      onClearNotifications={clearNotifications}
      onClose={() => setNotificationsOpen(false)}
    />
  );
}
