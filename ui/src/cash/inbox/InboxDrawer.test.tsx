// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Approval } from '../../cloud/api/approvals';
import type { TableCall } from '../../cloud/api/floor';
import { clearCache, queryClient } from '../../cloud/cache';
import { STALE_VERSION_MESSAGE } from '../../cloud/errors';
import { setToastSink, type Notice } from '../../cloud/notifier';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { renderStrict } from '../../components/testing/renderStrict';
import { minuteNow } from '../../time/clocks';
import { InboxDrawer } from './InboxDrawer';
import { NOTE_MAX_CHARACTERS } from './inboxTexts';
import type { InboxNotification } from './SessionSection';

const ME = 'u-cashier';
const STALE = { status: 409, body: { error: { code: 'STALE_VERSION', message: 'Version mismatch' } } };

let cloud: CloudStandIn | undefined;
afterEach(async () => {
  cleanup();
  clearCache();
  await cloud?.close();
  cloud = undefined;
});

function Where() {
  return <output aria-label="path">{useLocation().pathname}</output>;
}

interface Options {
  routes?: StandInRoutes;
  permissions?: string[];
  onlineOrders?: boolean;
  notifications?: InboxNotification[];
}

async function openInbox({ routes = {}, permissions = [], onlineOrders = true, notifications = [] }: Options = {}) {
  cloud = await startCloudStandIn({
    'GET /orders/online': { body: [] },
    'GET /table-calls': { body: [] },
    'GET /approvals': { body: [] },
    ...routes,
  });
  const toasts: Notice[] = [];
  setToastSink((notice) => void toasts.push(notice));
  const onClose = vi.fn();
  const onClear = vi.fn();
  renderStrict(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={['/floor']}>
        <Routes>
          <Route
            path="*"
            element={
              <InboxDrawer
                userId={ME}
                hasPermission={(code) => permissions.includes(code)}
                onlineOrders={onlineOrders}
                timezone="Asia/Kolkata"
                notifications={notifications}
                onClearNotifications={onClear}
                onClose={onClose}
              />
            }
          />
        </Routes>
        <Where />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  await screen.findByRole('dialog', { name: 'Notifications' });
  return { toasts, onClose, onClear, cloud };
}

const click = (element: HTMLElement) => act(async () => fireEvent.click(element));
const calls = (method: string, path: string) => cloud!.requests.filter((call) => call.method === method && call.path.startsWith(path));

const minutesAgo = (minutes: number) => new Date(minuteNow() - minutes * 60_000).toISOString();

const tableCall = (overrides: Partial<TableCall>): TableCall => ({
  id: 'c-1',
  callType: 'WATER',
  status: 'OPEN',
  tableCode: 'T4',
  createdAt: minutesAgo(5),
  ...overrides,
});

const approval = (overrides: Partial<Approval>): Approval => ({
  id: 'ap-1',
  action: 'VOID_BILL',
  status: 'PENDING',
  summary: 'Void bill INV-12: guest left',
  requestedByUserId: 'u-waiter',
  requestedByName: 'Ravi',
  createdAt: '2025-03-10T07:35:00Z', // 1:05 pm in Kolkata
  ...overrides,
});

describe('nothing to show', () => {
  it('says all caught up once every list is empty', async () => {
    await openInbox();
    expect(await screen.findByText('All caught up')).toBeTruthy();
    expect(screen.getByText('Online orders, table calls and approval requests appear here.')).toBeTruthy();
  });

  it('is not caught up while a session notification remains', async () => {
    await openInbox({ notifications: [{ id: 'n1', level: 'info', title: 'Menu updated', body: '', at: Date.now() }] });
    expect(await screen.findByText('Menu updated')).toBeTruthy();
    expect(screen.queryByText('All caught up')).toBeNull();
  });

  it('Escape closes the drawer', async () => {
    const { onClose } = await openInbox();
    await act(async () => fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe('online orders waiting', () => {
  it.each([
    [1, '1 online order is waiting'],
    [3, '3 online orders are waiting'],
  ])('%i waiting reads "%s" and Review opens the online orders', async (count, text) => {
    const waiting = Array.from({ length: count }, (_, index) => ({ id: `o-${index}`, acceptanceStatus: 'PENDING' }));
    const { onClose } = await openInbox({
      routes: { 'GET /orders/online': { body: [...waiting, { id: 'o-accepted', acceptanceStatus: null }] } },
    });
    expect(await screen.findByText(text)).toBeTruthy();
    await click(screen.getByRole('button', { name: 'Review' }));
    expect(onClose).toHaveBeenCalled();
    expect(screen.getByLabelText('path').textContent).toBe('/online');
  });

  it('an outlet without online ordering never asks for them', async () => {
    await openInbox({ onlineOrders: false, routes: { 'GET /orders/online': { body: [{ id: 'o-1', acceptanceStatus: 'PENDING' }] } } });
    expect(await screen.findByText('All caught up')).toBeTruthy();
    expect(calls('GET', '/orders/online')).toEqual([]);
  });
});

describe('table calls', () => {
  const open = [tableCall({}), tableCall({ id: 'c-2', tableCode: null, roomNumber: '204', callType: 'BILL', createdAt: minutesAgo(65) })];

  it('names the table or room, the call and how long ago', async () => {
    await openInbox({ routes: { 'GET /table-calls': { body: open } } });
    const table = await screen.findByRole('listitem', { name: 'Table T4' });
    // The minute may turn while the test runs.
    expect(within(table).getByText(/^Water · [56]m ago$/)).toBeTruthy();
    const room = screen.getByRole('listitem', { name: 'Room 204' });
    expect(within(room).getByText(/^Bill Please · 1h 0[56]m ago$/)).toBeTruthy();
  });

  it.each([
    ['On it', 'acknowledge'],
    ['Done', 'resolve'],
  ])('%s posts the %s and reloads the calls', async (button, step) => {
    await openInbox({
      routes: {
        'GET /table-calls': { body: open },
        [`POST /table-calls/c-1/${step}`]: () => {
          cloud!.answer({ 'GET /table-calls': { body: open.slice(1) } });
          return {};
        },
      },
    });
    const row = await screen.findByRole('listitem', { name: 'Table T4' });
    await click(within(row).getByRole('button', { name: button }));
    await waitFor(() => expect(screen.queryByRole('listitem', { name: 'Table T4' })).toBeNull());
    expect(calls('POST', '/table-calls').map((call) => call.path)).toEqual([`/table-calls/c-1/${step}`]);
    expect(screen.getByRole('listitem', { name: 'Room 204' })).toBeTruthy();
  });

  it('a call someone else answered first reloads the calls and says so', async () => {
    const { toasts } = await openInbox({
      routes: { 'GET /table-calls': { body: open }, 'POST /table-calls/c-1/acknowledge': STALE },
    });
    const row = await screen.findByRole('listitem', { name: 'Table T4' });
    const loadsBefore = calls('GET', '/table-calls').length;
    cloud!.answer({ 'GET /table-calls': { body: open.slice(1) } });
    await click(within(row).getByRole('button', { name: 'On it' }));
    await waitFor(() => expect(screen.queryByRole('listitem', { name: 'Table T4' })).toBeNull());
    expect(calls('GET', '/table-calls').length).toBeGreaterThan(loadsBefore);
    expect(toasts).toEqual([{ level: 'warning', title: STALE_VERSION_MESSAGE }]);
  });
});

describe('waiting for approval', () => {
  const MANAGER = ['CAN_APPROVE_EXCEPTIONS'];
  const mine = approval({ id: 'ap-mine', action: 'REPRINT_BILL', summary: 'Reprint bill INV-9', requestedByUserId: ME, requestedByName: 'Asha' });
  const theirs = approval({});

  it('shows own requests as waiting and others by name, without a decision for staff who cannot approve', async () => {
    await openInbox({ routes: { 'GET /approvals': { body: [mine, theirs] } } });
    const own = await screen.findByRole('listitem', { name: 'Reprint bill' });
    expect(within(own).getByText('Reprint bill INV-9')).toBeTruthy();
    expect(within(own).getByText(/^Your request/)).toBeTruthy();
    expect(within(own).getByText('Waiting')).toBeTruthy();
    const other = screen.getByRole('listitem', { name: 'Void bill' });
    expect(within(other).getByText('Ravi · 1:05 pm')).toBeTruthy();
    expect(within(other).queryByText('Waiting')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Approve' })).toBeNull();
    expect(screen.queryByLabelText('Note (optional)')).toBeNull();
  });

  it('a manager decides only the others\' requests', async () => {
    await openInbox({ permissions: MANAGER, routes: { 'GET /approvals': { body: [mine, theirs] } } });
    const own = await screen.findByRole('listitem', { name: 'Reprint bill' });
    expect(within(own).queryByRole('button', { name: 'Approve' })).toBeNull();
    expect(within(screen.getByRole('listitem', { name: 'Void bill' })).getByRole('button', { name: 'Approve' })).toBeTruthy();
  });

  it.each([
    ['Approve', '  fine, guest complained  ', { approve: true, note: 'fine, guest complained' }, 'Approved'],
    ['Reject', '   ', { approve: false, note: null }, 'Rejected'],
  ])('%s posts the decision with the trimmed note or null, and reloads', async (button, note, body, toastTitle) => {
    const { toasts } = await openInbox({
      permissions: MANAGER,
      routes: {
        'GET /approvals': { body: [theirs] },
        'POST /approvals/ap-1/decide': () => {
          cloud!.answer({ 'GET /approvals': { body: [] } });
          return {};
        },
      },
    });
    const row = await screen.findByRole('listitem', { name: 'Void bill' });
    fireEvent.change(within(row).getByLabelText('Note (optional)'), { target: { value: note } });
    await click(within(row).getByRole('button', { name: button }));
    expect(await screen.findByText('All caught up')).toBeTruthy();
    expect(calls('POST', '/approvals').map((call) => call.body)).toEqual([body]);
    expect(toasts).toEqual([{ level: 'success', title: toastTitle }]);
  });

  it('cuts the note at 200 characters, counted as characters', async () => {
    await openInbox({ permissions: MANAGER, routes: { 'GET /approvals': { body: [theirs] } } });
    const field = (await screen.findByLabelText('Note (optional)')) as HTMLInputElement;
    fireEvent.change(field, { target: { value: 'क्षमा'.repeat(60) } }); // 5 code points each
    expect(Array.from(field.value)).toHaveLength(NOTE_MAX_CHARACTERS);
  });

  it('a request decided elsewhere first reloads the list', async () => {
    const { toasts } = await openInbox({
      permissions: MANAGER,
      routes: { 'GET /approvals': { body: [theirs] }, 'POST /approvals/ap-1/decide': STALE },
    });
    const row = await screen.findByRole('listitem', { name: 'Void bill' });
    cloud!.answer({ 'GET /approvals': { body: [] } });
    await click(within(row).getByRole('button', { name: 'Approve' }));
    expect(await screen.findByText('All caught up')).toBeTruthy();
    expect(toasts).toEqual([{ level: 'warning', title: STALE_VERSION_MESSAGE }]);
  });
});

describe('earlier in this session', () => {
  it('lists each notification with its time, title and body; Clear empties it', async () => {
    const at = Date.parse('2025-03-10T07:35:00Z');
    const { onClear } = await openInbox({
      notifications: [
        { id: 'n2', level: 'warning', title: 'Table T4', body: 'Water', at },
        { id: 'n1', level: 'success', title: 'Request approved', body: 'Reprint bill INV-9', at: at - 600_000 },
      ],
    });
    const items = within(screen.getByRole('region', { name: 'Earlier in this session' })).getAllByRole('listitem');
    expect(items.map((item) => item.textContent)).toEqual(['1:05 pmTable T4Water', '12:55 pmRequest approvedReprint bill INV-9']);
    await click(screen.getByRole('button', { name: 'Clear' }));
    expect(onClear).toHaveBeenCalledTimes(1);
  });
});
