// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { alertApprovalRequested } from '../cloud/live/approvalAlerts';
import { NotificationDrawerHost } from './NotificationDrawerHost';
import { notify, useShellStore } from './shellStore';
import { shellTests } from './testing/shellFixture';

const { shell } = shellTests();

const withDrawer = (permissions: string[] = []) =>
  shell({
    permissions,
    slots: { notificationDrawer: <NotificationDrawerHost /> },
    cloud: { 'GET /approvals': { body: [] } },
  });

const press = (name: string) => act(async () => fireEvent.click(screen.getByRole('button', { name })));

describe('the notification drawer in the frame', () => {
  it('opens from the top bar with the session\'s news, and closing with Escape marks it read', async () => {
    notify('system', 'warning', 'Printer paper low', 'Kitchen printer');
    await withDrawer();
    await press(await screen.findByRole('button', { name: 'Notifications, 1 need attention' }).then(() => 'Notifications, 1 need attention'));
    const drawer = await screen.findByRole('dialog', { name: 'Notifications' });
    expect(drawer.textContent).toContain('Printer paper low');
    await act(async () => fireEvent.keyDown(drawer, { key: 'Escape' }));
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Notifications' })).toBeNull());
    expect(useShellStore.getState().notifications.map((item) => item.read)).toEqual([true]);
    expect(screen.getByRole('button', { name: 'Notifications' })).toBeTruthy();
  });

  it('Clear empties the session\'s list', async () => {
    notify('system', 'info', 'Menu updated', '');
    await withDrawer();
    await press(await screen.findByRole('button', { name: 'Notifications, 1 need attention' }).then(() => 'Notifications, 1 need attention'));
    await press('Clear');
    expect(useShellStore.getState().notifications).toEqual([]);
    expect(await screen.findByText('All caught up')).toBeTruthy();
  });

  it('a signed-in manager is alerted of others\' requests but not of their own', async () => {
    await withDrawer(['CAN_APPROVE_EXCEPTIONS']);
    await screen.findByRole('button', { name: 'Notifications' });
    const request = { id: 'ap-1', action: 'OPEN_DRAWER', status: 'PENDING', summary: 'Open the cash drawer without a sale' };
    alertApprovalRequested({ ...request, requestedByUserId: 'u-1', requestedByName: 'Asha Rao' });
    expect(useShellStore.getState().notifications).toEqual([]);
    alertApprovalRequested({ ...request, id: 'ap-2', requestedByUserId: 'u-2', requestedByName: 'Ravi' });
    expect(useShellStore.getState().notifications.map((item) => [item.kind, item.title])).toEqual([['approval', 'Ravi needs approval']]);
  });
});
