// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { applyStoredTheme } from '../../components/theme';
import { ScreenGuide } from '../../components/guides/ScreenGuide';
import { GUIDE_DONE_KEY_PREFIX } from '../../components/guides/guideStorage';
import { noPrinterHint } from '../../printing/noPrinterHint';
import { recordPrinterHealth } from '../../printing/printerHealth';
import { setTheme, useShellStore, notify } from '../shellStore';
import { shellTests } from '../testing/shellFixture';

const { shell, cloud } = shellTests();

const press = (name: string) => act(async () => fireEvent.click(screen.getByRole('button', { name })));
// A menu opens from its button by the keyboard (or a pointer press) and picks by a tap.
const openMenu = (name: string) => act(async () => fireEvent.keyDown(screen.getByRole('button', { name }), { key: 'Enter' }));
// Picks from the open menu, then waits for it to close and hand the focus
// back to its button, as it does before a person could tap again.
const choose = async (name: string, menuButton = 'Asha Rao') => {
  const item = await screen.findByRole('menuitem', { name }, { timeout: 5000 });
  await act(async () => fireEvent.click(item));
  await waitFor(() => expect(document.activeElement).toBe(screen.getByRole('button', { name: menuButton })), { timeout: 5000 });
};
const toastTitles = () => screen.queryAllByRole('status').concat(screen.queryAllByRole('alert')).map((toast) => toast.querySelector('.toast__title')?.textContent).filter(Boolean);

describe('outlet', () => {
  it.each([
    { logoUrl: 'https://cdn.example.in/api/v1/uploads/files/logo.png?v=3', logo: '/api/v1/uploads/files/logo.png?w=128', initials: null },
    { logoUrl: null, logo: null, initials: 'ST' },
  ])('shows the logo at 128 px or the initials ($initials)', async ({ logoUrl, logo, initials }) => {
    const { container } = await shell({ outlet: { logoUrl } });
    const brand = container.querySelector('.outlet-brand')!;
    expect(brand.textContent).toBe(`${initials ?? ''}Indiranagar`);
    expect(brand.querySelector('img')?.getAttribute('src') ?? null).toBe(logo && `${cloud().baseUrl}${logo}`);
  });

  it('falls back to the initials when the logo does not load', async () => {
    const { container } = await shell({ outlet: { logoUrl: '/api/v1/uploads/files/gone.png' } });
    const brand = container.querySelector('.outlet-brand')!;
    act(() => void fireEvent.error(brand.querySelector('img')!));
    expect(brand.querySelector('img')).toBeNull();
    expect(brand.textContent).toBe('STIndiranagar');
  });
});

describe('business date', () => {
  // 11 March in Kolkata (UTC+05:30) at 04:30, then at 05:30.
  it.each([
    { at: '2026-03-10T23:00:00Z', shows: '10 Mar 2026', button: false },
    { at: '2026-03-11T00:00:00Z', shows: 'Day of 10 Mar 2026 still open · close it', button: true },
  ])('at $at shows "$shows"', async ({ at, shows, button }) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(at));
    await shell({ outlet: { businessDate: '2026-03-10' } });
    if (!button) {
      expect(screen.getByTitle('Business date').textContent).toBe(shows);
      return;
    }
    await press(shows);
    expect(window.location.pathname).toBe('/day-end');
  });
});

describe('shift button', () => {
  it.each([
    { answer: { shift: { id: 's1', userName: 'Asha Rao', openedAt: '2026-03-10T04:00:00Z', openingFloat: 2000 } }, label: 'Shift: Asha Rao' },
    { answer: { shift: null }, label: 'No open shift' },
  ])('reads "$label" once loaded, "Shift" before', async ({ answer, label }) => {
    await shell({ cloud: { 'GET /shifts/current': { body: answer } } });
    expect(screen.getByRole('button', { name: 'Shift' })).toBeTruthy();
    await press(await screen.findByText(label).then((element) => element.textContent!));
    expect(window.location.pathname).toBe('/shift');
  });
});

describe('printers', () => {
  const kitchen = { id: 'p1', name: 'Kitchen', isActive: true, isOnline: true };
  const counter = { id: 'p2', name: 'Counter', isActive: true, isOnline: true };
  const retired = { id: 'p3', name: 'Old bar printer', isActive: false, isOnline: false };

  it('in browser mode explains the print dialog and loads no printers', async () => {
    await shell({ outlet: { printMode: 'BROWSER' } });
    await press('Printers');
    expect(screen.getByText(/Receipts open this computer's print dialog/)).toBeTruthy();
    expect(cloud().requests.some((request) => request.path === '/printers')).toBe(false);
  });

  it('lists active printers; this counter\'s last print result wins over the service', async () => {
    recordPrinterHealth('p2', false, 'Connection refused');
    await shell({ outlet: { printMode: 'AGENT' }, permissions: ['CAN_MANAGE_DEVICES'], cloud: { 'GET /printers': { body: [kitchen, counter, retired] } } });
    await press(await screen.findByRole('button', { name: '1 printer(s) offline' }).then(() => '1 printer(s) offline'));
    const list = within(screen.getByRole('dialog', { name: 'Printers' }));
    expect(list.getAllByRole('listitem').map((item) => item.textContent)).toEqual(['KitchenReady', 'CounterNot respondingConnection refused']);
    await press('Add a printer');
    expect(useShellStore.getState().printerSetup).toBe(true);
  });

  it('loads the list again every 60 s while shown, and after a print result', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    await shell({ outlet: { printMode: 'AGENT' }, cloud: { 'GET /printers': { body: [kitchen] } } });
    const loads = () => cloud().requests.filter((request) => request.path === '/printers').length;
    await waitFor(() => expect(loads()).toBe(1));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    await waitFor(() => expect(loads()).toBe(2));
    vi.useRealTimers();
    act(() => recordPrinterHealth('p1', false, 'Paper out'));
    await waitFor(() => expect(loads()).toBe(3));
  });

  it('without printers says so and offers the set-up only to those who manage devices', async () => {
    await shell({ outlet: { printMode: 'AGENT' } });
    await press(await screen.findByRole('button', { name: 'No printer connected' }).then(() => 'No printer connected'));
    expect(screen.getByText('No printer is connected yet, so bills and KOTs open the Windows print window.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Choose your printer' })).toBeNull();
  });

  it('a list that could not be loaded is not "no printer": it says so and loads again on request', async () => {
    await shell({
      outlet: { printMode: 'AGENT' },
      permissions: ['CAN_MANAGE_DEVICES'],
      cloud: { 'GET /printers': { status: 403, body: { error: { code: 'FORBIDDEN', message: 'Printers are not shared with this device' } } } },
    });
    await press('Printers');
    const popover = within(screen.getByRole('dialog', { name: 'Printers' }));
    expect(await popover.findByText('Printers are not shared with this device')).toBeTruthy();
    expect(popover.getByText('This could not be loaded')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'No printer connected' })).toBeNull();
    expect(popover.queryByRole('button', { name: 'Choose your printer' })).toBeNull();
    cloud().answer({ 'GET /printers': { body: [{ id: 'p1', name: 'Counter printer', isActive: true, isOnline: true }] } });
    await act(async () => fireEvent.click(popover.getByRole('button', { name: 'Try again' })));
    expect(await popover.findByText('Counter printer')).toBeTruthy();
    expect(popover.getByRole('button', { name: 'Add a printer' })).toBeTruthy();
  });

  it('"Choose your printer" opens the set-up in place of the pop-over; "Later" closes it', async () => {
    await shell({ outlet: { printMode: 'AGENT' }, permissions: ['CAN_MANAGE_DEVICES'] });
    await press(await screen.findByRole('button', { name: 'No printer connected' }).then(() => 'No printer connected'));
    await press('Choose your printer');
    const setup = await screen.findByRole('dialog', { name: 'Choose your printer' });
    expect(screen.queryByRole('dialog', { name: 'Printers' })).toBeNull();
    expect(within(setup).getByText('Bills and kitchen tickets (KOT) will print on it by themselves.')).toBeTruthy();
    await act(async () => fireEvent.click(within(setup).getByRole('button', { name: 'Later' })));
    expect(screen.queryByRole('dialog', { name: 'Choose your printer' })).toBeNull();
    expect(useShellStore.getState().printerSetup).toBe(false);
  });

  // The hint is given once per run of the counter, so this is its one case here.
  it('the no-printer hint opens the set-up for a user who may set printers up', async () => {
    await shell({ outlet: { printMode: 'AGENT' }, permissions: ['CAN_MANAGE_DEVICES'] });
    act(() => noPrinterHint.give());
    expect(await screen.findByRole('dialog', { name: 'Choose your printer' })).toBeTruthy();
  });

  it('opens the cash drawer at once with the permission', async () => {
    await shell({ permissions: ['CAN_OPEN_CASH_DRAWER'] });
    await press('Printers');
    await press('Open cash drawer');
    await waitFor(() => expect(toastTitles()).toContain('Cash drawer opened'));
    expect(cloud().requests.filter((request) => request.path === '/cash-drawer/open').map((request) => request.body)).toEqual([{}]);
  });

  it('asks a manager first without the permission and sends the approval token', async () => {
    await shell({ cloud: { 'POST /auth/manager-verify': { body: { approvalToken: 'tok-drawer' } } } });
    await press('Printers');
    await press('Open cash drawer');
    const dialog = await screen.findByRole('dialog', { name: 'Open cash drawer' });
    expect(within(dialog).getByText('Open the cash drawer without a sale')).toBeTruthy();
    expect(cloud().requests.some((request) => request.path === '/cash-drawer/open')).toBe(false);
    // The pop-over made way for the dialog: one Escape later nothing is left open.
    expect(screen.queryByRole('dialog', { name: 'Printers' })).toBeNull();
    for (const digit of '4321') fireEvent.click(within(dialog).getByRole('button', { name: digit }));
    await press('Approve');
    await waitFor(() => expect(toastTitles()).toContain('Cash drawer opened'));
    expect(cloud().requests.find((request) => request.path === '/cash-drawer/open')?.body).toEqual({ approvalToken: 'tok-drawer' });
  });

  it('reports a failed opening in the service\'s words', async () => {
    await shell({
      permissions: ['CAN_OPEN_CASH_DRAWER'],
      cloud: { 'POST /cash-drawer/open': { status: 409, body: { error: { code: 'NO_DRAWER', message: 'No cash drawer is set up', requestId: 'req-9' } } } },
    });
    await press('Printers');
    await press('Open cash drawer');
    expect((await screen.findByRole('alert')).textContent).toContain('No cash drawer is set up');
    expect(screen.getByText('Ref: req-9')).toBeTruthy();
  });
});

describe('notifications, help, display, theme and user menu', () => {
  it('counts online orders waiting, open table calls and unread approvals and system news', async () => {
    notify('system', 'warning', 'Printer paper low', '');
    notify('approval', 'info', 'Void approved', '');
    notify('call', 'info', 'Table 4 calls', ''); // already counted as an open call
    await shell({
      features: ['QR_ORDERING'],
      cloud: {
        'GET /orders/online': { body: [{ id: 'o1', acceptanceStatus: 'PENDING' }] },
        'GET /table-calls': { body: [{ id: 'c1' }, { id: 'c2' }] },
      },
    });
    await press(await screen.findByRole('button', { name: 'Notifications, 5 need attention' }).then(() => 'Notifications, 5 need attention'));
    expect(useShellStore.getState().notificationsOpen).toBe(true);
  });

  it('offers the screen\'s guide only while one is shown, and brings every guide back', async () => {
    localStorage.setItem(`${GUIDE_DONE_KEY_PREFIX}floor`, 'done');
    const Floor = () => <ScreenGuide id="floor" steps={[{ target: '#nothing', title: 'Tables', body: '' }]} />;
    await shell({ path: '/quick', screens: { '/floor': Floor } });
    await press('Help');
    expect(screen.getByRole('button', { name: 'Show me around this screen' }).hasAttribute('disabled')).toBe(true);
    expect(screen.getByText('Send KOT to the kitchen')).toBeTruthy();
    await press('Help');
    await act(async () => fireEvent.click(screen.getByRole('link', { name: 'Floor Map' })));
    await press('Help');
    expect(screen.getByRole('button', { name: 'Show me around this screen' }).hasAttribute('disabled')).toBe(false);
    await press('Show every guide again');
    expect(localStorage.getItem(`${GUIDE_DONE_KEY_PREFIX}floor`)).toBeNull();
    expect(toastTitles()).toContain('Guides will show again on each screen');
  });

  it.each([
    { name: 'pop-ups blocked', open: async () => 'popup-blocked' as const, toast: 'Allow pop-ups for this site, then open the customer display again.' },
    { name: 'a failure', open: async () => Promise.reject(new Error('Could not open the customer display')), toast: 'Could not open the customer display' },
  ])('customer display: $name shows a toast', async ({ open, toast }) => {
    await shell({ openCustomerDisplay: open });
    await press('Open customer display');
    await waitFor(() => expect(toastTitles()).toContain(toast));
  });

  it('switches the theme and keeps it for the next start', async () => {
    setTheme('light');
    await shell();
    await press('Switch to dark mode');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    document.documentElement.classList.remove('dark');
    applyStoredTheme(document.documentElement);
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(screen.getByRole('button', { name: 'Switch to light mode' })).toBeTruthy();
    setTheme('light');
  });

  it('user menu: role with approval right, lock, switch user, refresh and sign out', async () => {
    const { environment } = await shell({ permissions: ['CAN_APPROVE_EXCEPTIONS'] });
    await openMenu('Asha Rao');
    expect(screen.getByText('Cashier · can approve')).toBeTruthy();
    await choose('Lock screen');
    await openMenu('Asha Rao');
    await choose('Switch user');
    expect(environment.lockCounter).toHaveBeenNthCalledWith(1, 'manual');
    expect(environment.lockCounter).toHaveBeenNthCalledWith(2, 'switch');
    await openMenu('Asha Rao');
    await choose('Refresh menu');
    await waitFor(() => expect(toastTitles()).toContain('Menu and settings refreshed'), { timeout: 5000 });
    expect(cloud().requests.filter((request) => request.path === '/bootstrap')).toHaveLength(1);
    await openMenu('Asha Rao');
    await choose('Sign out');
    expect(environment.signOut).toHaveBeenCalledTimes(1);
  }, 20_000); // four menu openings in a row: room for a slow machine
});
