// @vitest-environment jsdom
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cloudClient } from '../cloud/cloudClient';
import { LOCK_FLAG_KEY } from './lockFlag';
import { PAIRED_DEVICE_KEY } from './pairedDevice';
import { sessionStore } from './sessionStore';
import { callsTo, cashier, drawCounter, sessionAnswer, sessionTests } from '../boot/testing/counterFixture';

sessionTests();
afterEach(() => vi.useRealTimers());

const signInAnswer = { 'POST /auth/pin-login': { body: sessionAnswer(cashier) } };

async function lockScreen(routes = {}) {
  const view = await drawCounter({ routes: { ...signInAnswer, ...routes } });
  await screen.findByRole('heading', { name: 'Enter your PIN' });
  return view;
}

function typeOnKeyboard(keys: string, gapMs = 0) {
  for (const key of keys) {
    if (gapMs) vi.setSystemTime(Date.now() + gapMs);
    fireEvent.keyDown(window, { key });
  }
}

const dots = () => screen.getByRole('img', { name: /digits entered/ });

describe('PIN sign-in', () => {
  it('signs in with four digits and takes over the session', async () => {
    sessionStorage.setItem(LOCK_FLAG_KEY, 'true');
    await lockScreen();
    typeOnKeyboard('33335');
    expect(dots().getAttribute('aria-label')).toBe('4 of 4 digits entered');
    await userEvent.click(screen.getByRole('button', { name: 'Sign in' }));

    await waitFor(() => expect(sessionStore.getState().session?.user.name).toBe('Asha Rao'));
    expect(callsTo('POST /auth/pin-login').map((call) => call.body)).toEqual([{ pin: '3333' }]);
    expect(cloudClient().storedRefreshToken()).toBe('rt-asha');
    expect(sessionStorage.getItem(LOCK_FLAG_KEY)).toBeNull();
  });

  it('does nothing on Enter with three digits', async () => {
    await lockScreen();
    typeOnKeyboard('333');
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(screen.getByRole('button', { name: 'Sign in' })).toHaveProperty('disabled', true);
    expect(callsTo('POST /auth/pin-login')).toHaveLength(0);
  });

  it.each([
    { speed: 'a card reader', gapMs: 20, body: { rfidUid: '3F29C1B7' } },
    { speed: 'a person', gapMs: 250, body: { pin: '3291' } },
  ])('tells $speed apart by the key timing', async ({ gapMs, body }) => {
    await lockScreen();
    vi.useFakeTimers({ toFake: ['Date'] });
    typeOnKeyboard('3F29C1B7', gapMs);
    vi.setSystemTime(Date.now() + 30);
    fireEvent.keyDown(window, { key: 'Enter' });
    await waitFor(() => expect(callsTo('POST /auth/pin-login')).toHaveLength(1));
    expect(callsTo('POST /auth/pin-login')[0]!.body).toEqual(body);
  });

  it('shows the service message under the dots and clears the digits', async () => {
    await lockScreen({
      'POST /auth/pin-login': { status: 401, body: { error: { code: 'INVALID_PIN', message: 'That PIN is not right.' } } },
    });
    typeOnKeyboard('1234');
    fireEvent.keyDown(window, { key: 'Enter' });
    const line = await screen.findByText('That PIN is not right.');
    expect(dots().getAttribute('aria-label')).toBe('0 of 4 digits entered');
    // The red line sits between the dots and the keypad.
    const firstKey = screen.getByRole('button', { name: '1' });
    expect(dots().compareDocumentPosition(line) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(line.compareDocumentPosition(firstKey) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(dots().classList.contains('pin-pad__dots--failed')).toBe(true);

    // A second wrong PIN shakes new dots: the animation runs again.
    const shaken = dots();
    typeOnKeyboard('5678');
    fireEvent.keyDown(window, { key: 'Enter' });
    await waitFor(() => expect(dots()).not.toBe(shaken));
    expect(dots().classList.contains('pin-pad__dots--failed')).toBe(true);
  });

  it('waits out a rate limit, counting down, and takes no digits meanwhile', async () => {
    // The shared ticker must start under the fake clock.
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    await lockScreen({
      'POST /auth/pin-login': {
        status: 429,
        body: { error: { code: 'RATE_LIMITED', message: 'Too many tries', details: { retryAfterSec: 30 } } },
      },
    });
    typeOnKeyboard('1234');
    fireEvent.keyDown(window, { key: 'Enter' });
    const alert = await screen.findByText('Too many wrong attempts. Try again in 30 s.');
    typeOnKeyboard('9');
    expect(dots().getAttribute('aria-label')).toBe('0 of 4 digits entered');

    const shows = (text: string) => waitFor(() => expect(alert.textContent).toBe(text));
    await vi.advanceTimersByTimeAsync(1000);
    await shows('Too many wrong attempts. Try again in 29 s.');
    await vi.advanceTimersByTimeAsync(28_000);
    await shows('Too many wrong attempts. Try again in 1 s.');
    typeOnKeyboard('9');
    expect(dots().getAttribute('aria-label')).toBe('0 of 4 digits entered');

    await vi.advanceTimersByTimeAsync(1000);
    await shows('');
    typeOnKeyboard('9');
    expect(dots().getAttribute('aria-label')).toBe('1 of 4 digits entered');
  });

  it('forgets the pairing when the service no longer knows the terminal', async () => {
    await lockScreen({
      'POST /auth/pin-login': {
        status: 401,
        body: { error: { code: 'DEVICE_NOT_PAIRED', message: 'This device is not paired.' } },
      },
    });
    typeOnKeyboard('3333');
    fireEvent.keyDown(window, { key: 'Enter' });
    await screen.findByRole('heading', { name: 'Connect this terminal' });
    expect(screen.getByText('This terminal was disconnected in Admin. Enter a new pairing code.')).toBeTruthy();
    expect(localStorage.getItem(PAIRED_DEVICE_KEY)).toBeNull();
  });
});

describe('clock in or out', () => {
  it('clocks a person out without signing them in', async () => {
    await lockScreen({
      'POST /staff/clock-out': {
        body: { userName: 'Asha Rao', clockOutAt: '2025-03-10T12:32:00.000Z', minutes: 485 },
      },
    });
    await userEvent.click(screen.getByRole('button', { name: 'Clock in or out' }));
    expect(screen.getByRole('heading', { name: 'Clock in or out' })).toBeTruthy();
    typeOnKeyboard('3333');
    fireEvent.keyDown(window, { key: 'Enter' }); // no sign-in from the clock view
    await userEvent.click(screen.getByRole('button', { name: 'Clock out' }));

    await waitFor(() => expect(screen.getByRole('status').textContent).toBe('Asha Rao clocked out at 6:02 pm after 8 h 5 min'));
    expect(screen.getByRole('heading', { name: 'Enter your PIN' })).toBeTruthy();
    expect(callsTo('POST /staff/clock-out').map((call) => call.body)).toEqual([{ pin: '3333' }]);
    expect(callsTo('POST /auth/pin-login')).toHaveLength(0);
    expect(sessionStore.getState().session).toBeNull();
  });
});

describe('the keys belong to what is on top', () => {
  it('with "Disconnect this terminal?" open, digits and Enter never reach the pad behind it', async () => {
    await lockScreen();
    await userEvent.click(screen.getByRole('button', { name: 'Disconnect this terminal' }));
    const dialog = await screen.findByRole('dialog', { name: 'Disconnect this terminal?' });
    // The page behind is hidden from assistive technology while the dialog is up.
    expect(screen.queryByRole('img', { name: /digits entered/ })).toBeNull();
    typeOnKeyboard('3333');
    fireEvent.keyDown(document.activeElement ?? window, { key: 'Enter' });
    const hiddenDots = screen.getByRole('img', { name: /digits entered/, hidden: true });
    expect(hiddenDots.getAttribute('aria-label')).toBe('0 of 4 digits entered');
    expect(callsTo('POST /auth/pin-login')).toHaveLength(0);

    // Enter on the focused "Cancel" presses it; the pad has its keys back.
    const cancel = within(dialog).getByRole('button', { name: 'Cancel' });
    cancel.focus();
    await userEvent.keyboard('{Enter}');
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    typeOnKeyboard('3');
    expect(dots().getAttribute('aria-label')).toBe('1 of 4 digits entered');
  });

  it('Enter on a focused button presses it even with four digits typed', async () => {
    await lockScreen();
    typeOnKeyboard('3333');
    screen.getByRole('button', { name: 'Clock in or out' }).focus();
    await userEvent.keyboard('{Enter}');
    expect(screen.getByRole('heading', { name: 'Clock in or out' })).toBeTruthy();
    expect(callsTo('POST /auth/pin-login')).toHaveLength(0);
  });
});

describe('the lock screen\'s message', () => {
  it('shows only the latest one, and forgets it when the person behind the lock signs out', async () => {
    const clockedIn = { body: { userName: 'Ravi Kumar', clockInAt: '2025-03-10T04:00:00.000Z', minutes: null } };
    const wrongPin = { status: 401, body: { error: { code: 'INVALID_PIN', message: 'Wrong PIN' } } };
    const { cloud } = await drawCounter({
      refreshToken: 'rt-asha',
      locked: true,
      routes: { 'POST /auth/refresh': { body: sessionAnswer(cashier) }, 'POST /auth/pin-login': wrongPin, 'POST /staff/clock-in': clockedIn },
    });
    await screen.findByRole('heading', { name: 'Screen locked' });
    const status = () => screen.getByRole('status').textContent;
    const clockIn = async () => {
      if (!screen.queryByRole('heading', { name: 'Clock in or out' })) {
        await userEvent.click(screen.getByRole('button', { name: 'Clock in or out' }));
      }
      typeOnKeyboard('4444');
      await userEvent.click(screen.getByRole('button', { name: 'Clock in' }));
    };
    await clockIn();
    await waitFor(() => expect(status()).toBe('Ravi Kumar clocked in at 9:30 am'));
    // A wrong PIN afterwards, at sign-in or at clocking: only the error stays.
    typeOnKeyboard('1234');
    fireEvent.keyDown(window, { key: 'Enter' });
    await screen.findByText('Wrong PIN');
    expect(status()).toBe('');
    await clockIn();
    await waitFor(() => expect(status()).toBe('Ravi Kumar clocked in at 9:30 am'));
    cloud.answer({ 'POST /staff/clock-in': wrongPin });
    await clockIn();
    await screen.findByText('Wrong PIN');
    expect(status()).toBe('');

    cloud.answer({ 'POST /staff/clock-in': clockedIn });
    await clockIn();
    await waitFor(() => expect(status()).toBe('Ravi Kumar clocked in at 9:30 am'));
    expect(screen.queryByText('Wrong PIN')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Sign out Asha Rao' }));
    await screen.findByRole('heading', { name: 'Enter your PIN' });
    expect(status()).toBe('');
  });
});
