// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it } from 'vitest';
import { cloudClient } from '../cloud/cloudClient';
import { notifySession, setNotifierSinks } from '../cloud/notifier';
import { useShellStore } from '../shell/shellStore';
import { LOCK_FLAG_KEY } from '../session/lockFlag';
import { PAIRED_DEVICE_KEY } from '../session/pairedDevice';
import { lockCounter } from '../session/sessionActions';
import { callsTo, cashier, drawCounter, manager, sessionAnswer, sessionTests } from './testing/counterFixture';
import { closeSettlement } from '../cash/settle/settlementRequest';
import { cartDraftStore } from '../orders/cart/cartDraftStore';
import { plainDal } from '../orders/cart/cartFixtures';
import { quickDraftStart } from '../orders/cart/cartDrafts';

sessionTests();

const renewal = (staff = cashier) => ({ 'POST /auth/refresh': { body: sessionAnswer(staff) } });
const refused = {
  'POST /auth/refresh': { status: 401, body: { error: { code: 'UNAUTHORIZED', message: 'Session expired' } } },
};

// The frame is up once the user menu names the person.
const counterFor = (name: string) => screen.findByRole('button', { name }, { timeout: 5000 });

function typePin(pin: string) {
  for (const key of pin) fireEvent.keyDown(window, { key });
  fireEvent.keyDown(window, { key: 'Enter' });
}

describe('restoring at start-up', () => {
  it.each([
    { case: 'a stored refresh token renews into the counter', options: { refreshToken: 'rt-asha', routes: renewal() }, heading: null },
    { case: 'a reload while locked stays locked', options: { refreshToken: 'rt-asha', locked: true, routes: renewal() }, heading: 'Screen locked' },
    { case: 'no refresh token asks for a PIN', options: {}, heading: 'Enter your PIN' },
    { case: 'a refused renewal asks for a PIN', options: { refreshToken: 'rt-old', routes: refused }, heading: 'Enter your PIN' },
  ])('$case', async ({ options, heading }) => {
    await drawCounter(options);
    if (heading) await screen.findByRole('heading', { name: heading });
    else await counterFor('Asha Rao');
    expect(callsTo('POST /auth/refresh')).toHaveLength(options.refreshToken ? 1 : 0);
  });

  it('names who was signed in on a screen locked before the reload', async () => {
    await drawCounter({ refreshToken: 'rt-asha', locked: true, routes: renewal() });
    expect(await screen.findByText('Asha Rao was signed in. Any staff PIN unlocks the counter.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Unlock' })).toBeTruthy();
  });

  it("takes the service's notices behind the lock screen into the inbox", async () => {
    setNotifierSinks({ toast: undefined, notify: undefined, chime: undefined });
    await drawCounter({ refreshToken: 'rt-asha', locked: true, routes: renewal() });
    await screen.findByRole('heading', { name: 'Screen locked' });
    notifySession({ kind: 'system', level: 'warning', title: 'Printer paper low', body: null, link: null });
    expect(useShellStore.getState().notifications.map((entry) => entry.title)).toContain('Printer paper low');
  });

  it('shows the pairing screen on an unpaired computer', async () => {
    await drawCounter({ paired: false });
    expect(await screen.findByRole('heading', { name: 'Connect this terminal' })).toBeTruthy();
  });
});

describe('locking and ending the session', () => {
  it('unlocks for another cashier, who becomes the signed-in user', async () => {
    await drawCounter({ refreshToken: 'rt-asha', routes: { ...renewal(), 'POST /auth/pin-login': { body: sessionAnswer(manager) } } });
    await counterFor('Asha Rao');
    act(() => lockCounter('switch'));
    await screen.findByRole('heading', { name: 'Switch user' });
    expect(sessionStorage.getItem(LOCK_FLAG_KEY)).toBe('true');

    typePin('2222');
    await counterFor('Vikram Iyer');
    // The previous person's refresh token is ended on the service.
    await waitFor(() => expect(callsTo('POST /auth/logout').map((call) => call.body)).toEqual([{ refreshToken: 'rt-asha' }]));
    expect(sessionStorage.getItem(LOCK_FLAG_KEY)).toBeNull();
  });

  it('signs out from the user menu: logout with the stored token, then the PIN screen', async () => {
    await drawCounter({ refreshToken: 'rt-asha', routes: renewal() });
    await userEvent.click(await counterFor('Asha Rao'));
    await userEvent.click(await screen.findByRole('menuitem', { name: 'Sign out' }));
    await screen.findByRole('heading', { name: 'Enter your PIN' });
    await waitFor(() => expect(cloudClient().storedRefreshToken()).toBeNull());
    expect(callsTo('POST /auth/logout').map((call) => call.body)).toEqual([{ refreshToken: 'rt-asha' }]);
  });

  it('signs out locally even when the service cannot be reached', async () => {
    await drawCounter({ refreshToken: 'rt-asha', locked: true, routes: { ...renewal(), 'POST /auth/logout': { status: 503, body: { error: { message: 'Down' } } } } });
    await userEvent.click(await screen.findByRole('button', { name: 'Sign out Asha Rao' }));
    await screen.findByRole('heading', { name: 'Enter your PIN' });
    await waitFor(() => expect(cloudClient().storedRefreshToken()).toBeNull());
  });

  it('ends the session with a notice when renewal is refused', async () => {
    const { cloud } = await drawCounter({ refreshToken: 'rt-asha', routes: renewal() });
    await counterFor('Asha Rao');
    cloud.answer(refused);
    await act(async () => void (await cloudClient().refresh()));

    await screen.findByRole('heading', { name: 'Enter your PIN' });
    expect(screen.getByText('Your session ended. Please enter your PIN again.')).toBeTruthy();
    expect(cloudClient().storedRefreshToken()).toBeNull();
  });

  it('disconnects the terminal after the confirmation', async () => {
    await drawCounter({ routes: { 'POST /auth/devices/unpair': {} } });
    await userEvent.click(await screen.findByRole('button', { name: 'Disconnect this terminal' }));
    const dialog = screen.getByRole('dialog', { name: 'Disconnect this terminal?' });
    expect(within(dialog).getByText('You will need a new pairing code from Admin before anyone can bill here again.')).toBeTruthy();
    await userEvent.click(within(dialog).getByRole('button', { name: 'Disconnect' }));

    await screen.findByRole('heading', { name: 'Connect this terminal' });
    expect(callsTo('POST /auth/devices/unpair')).toHaveLength(1);
    expect(localStorage.getItem(PAIRED_DEVICE_KEY)).toBeNull();
  });
});

describe('the billing screens in the counter', () => {
  afterEach(() => {
    cartDraftStore().setState({ drafts: {} });
    closeSettlement();
  });

  it('counts the carts with lines in the top bar, and Settle opens the settlement for the new order', async () => {
    const store = cartDraftStore().getState();
    const quick = store.ensureDraft('quick', quickDraftStart([]));
    store.addLine('quick', { ...plainDal, menuItemId: 'dosa' });
    store.ensureDraft('table:t-9', { orderType: 'DINE_IN', tableId: 't-9' });
    store.addLine('table:t-9', { ...plainDal, menuItemId: 'dosa' });
    store.ensureDraft('room:204', { orderType: 'ROOM_SERVICE', roomNumber: '204' });
    window.history.replaceState(null, '', '/quick');
    const sentDosa = { id: 'it-1', version: 1, menuItemId: 'dosa', itemNameSnapshot: 'Dosa', quantity: 1, unitPrice: 80, modifiersTotal: 0, lineTotal: 84, courseNumber: 1, courseStatus: 'FIRED', status: 'ACTIVE', kotId: 'k-1', invoiceId: null };
    const created = { id: quick.newOrderId, version: 1, orderNumber: 12, tokenNumber: 9, orderType: 'TAKEAWAY', status: 'KOT_FIRED', items: [sentDosa], kots: [], invoices: [], grandTotal: 84 };
    await drawCounter({
      refreshToken: 'rt-asha',
      routes: { ...renewal(), 'POST /orders': { body: created }, 'GET /print-jobs': { body: [] }, 'GET /orders/running': { body: [] }, 'GET /floor': { body: { zones: [], tables: [] } } },
    });
    expect(await screen.findByText(/· 2 unsent/, {}, { timeout: 5000 })).toBeTruthy();
    fireEvent.keyDown(window, { key: 'F8' });
    const dialog = await screen.findByRole('dialog', { name: 'Settle · Token 9' }, { timeout: 5000 });
    expect(within(dialog).getByText('To pay').textContent).toBe('To pay ₹84.00');
    expect(screen.getByText(/· 1 unsent/)).toBeTruthy();
    await userEvent.click(within(dialog).getAllByRole('button', { name: 'Close' }).at(-1)!);
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Settle · Token 9' })).toBeNull());
  });
});
