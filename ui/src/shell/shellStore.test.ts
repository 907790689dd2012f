import { beforeEach, describe, expect, it } from 'vitest';
import { MAX_NOTIFICATIONS, notify, setNotificationsOpen, useShellStore } from './shellStore';

beforeEach(() => useShellStore.setState({ notifications: [], notificationsOpen: false }));

describe('notifications', () => {
  it('puts the newest first, unread, and keeps only the newest 50', () => {
    for (let index = 1; index <= MAX_NOTIFICATIONS + 2; index += 1) notify('system', 'info', `Note ${index}`, '');
    const { notifications } = useShellStore.getState();
    expect(notifications).toHaveLength(MAX_NOTIFICATIONS);
    expect(notifications[0]).toMatchObject({ title: 'Note 52', read: false, kind: 'system', link: null });
    expect(notifications.at(-1)?.title).toBe('Note 3');
    expect(new Set(notifications.map((item) => item.id)).size).toBe(MAX_NOTIFICATIONS);
    expect(notifications[0]?.id).toMatch(/^n\d+$/);
  });

  it('closing the drawer marks everything read; opening it does not', () => {
    notify('approval', 'warning', 'Void bill 42', 'Asked by Ravi', '/bills');
    setNotificationsOpen(true);
    expect(useShellStore.getState().notifications[0]?.read).toBe(false);
    setNotificationsOpen(false);
    expect(useShellStore.getState()).toMatchObject({ notificationsOpen: false, notifications: [{ read: true, link: '/bills' }] });
  });
});
