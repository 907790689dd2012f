// A counter's day from pairing to disconnecting, in Chromium against a real
// pantrova-cloud seeded with the demo outlet.
import { describe, expect, it } from 'vitest';
import {
  chooseFromUserMenu,
  demoStaff,
  pairCounter,
  signIn,
  swipeCard,
  typePin,
  userMenu,
  waitForCall,
} from './support/counter';
import { counterSuite } from './support/suite';

const staff = demoStaff();
const cashier = staff.Cashier!;
const manager = staff.Manager!;
const suite = counterSuite();
const { cloud } = suite;

describe('a counter from pairing to disconnecting', () => {
  it('pairs with a code from the back office', async () => {
    await pairCounter(suite.counter().page, await cloud.pairCode());
    const stored = await suite.counter().page.evaluate(() => JSON.parse(localStorage.getItem('pantrova-pos-device') ?? '{}'));
    // Sealed by the browser's own key: the stored text is not the credential.
    expect(stored.deviceToken).toMatch(/^web\.v1\./);
    expect(stored.terminal.name).toBeTruthy();
  });

  it('refuses a wrong PIN with the service message and then signs the cashier in', async () => {
    const { page } = suite.counter();
    const answered = page.waitForResponse((response) => response.url().endsWith('/api/v1/auth/pin-login'));
    await typePin(page, '9090');
    const answer = await answered;
    const { error } = (await answer.json()) as { error: { code: string; message: string } };
    expect([answer.status(), error.code, error.message]).toEqual([400, 'INVALID_PIN', 'Wrong PIN. Please try again.']);
    await expect.poll(() => page.getByRole('alert').textContent()).toBe(error.message);
    await signIn(page, cashier);
  });

  it('lands on the floor from an unknown path', async () => {
    const { page } = suite.counter();
    await page.goto(`${cloud.baseUrl}/no-such-screen`);
    await userMenu(page, cashier).waitFor(); // the reload kept the session
    await page.waitForURL(/\/floor$/);
  });

  it('keeps dark mode over a reload', async () => {
    const { page } = suite.counter();
    await page.getByRole('button', { name: 'Switch to dark mode' }).click();
    await page.reload();
    await userMenu(page, cashier).waitFor();
    expect(await page.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true);
    await page.getByRole('button', { name: 'Switch to light mode' }).click();
  });

  it('asks a manager to approve opening the drawer, by their PIN on the spot', async () => {
    const { page } = suite.counter();
    await page.getByRole('button', { name: /printer|Printers/ }).click();
    await page.getByRole('button', { name: 'Open cash drawer' }).click();
    const dialog = page.getByRole('dialog', { name: 'Open cash drawer' });
    await dialog.waitFor();
    await page.keyboard.type(manager.pin, { delay: 80 });
    await dialog.getByRole('button', { name: 'Approve' }).click();
    await page.getByText('Cash drawer opened').waitFor();
    expect(suite.calls()).toContain('POST /auth/manager-verify');
  });

  it('locks, and another cashier unlocks and becomes the user with every list reloaded', async () => {
    const { page } = suite.counter();
    await chooseFromUserMenu(page, cashier, 'Lock screen');
    await page.getByRole('heading', { name: 'Screen locked' }).waitFor();
    await page.getByText(`${cashier.name} was signed in. Any staff PIN unlocks the counter.`).waitFor();
    const before = suite.calls().length;
    await signIn(page, manager);
    await waitForCall(suite.calls(), 'GET /shifts/current', before);
    await waitForCall(suite.calls(), 'GET /table-calls', before);
  });

  it('signs the manager in by a swipe of their card', async () => {
    const { page } = suite.counter();
    await chooseFromUserMenu(page, manager, 'Switch user');
    await page.getByRole('heading', { name: 'Switch user' }).waitFor();
    await swipeCard(page, manager.cardId!);
    await userMenu(page, manager).waitFor();
  });

  it('signs out to the PIN screen', async () => {
    const { page } = suite.counter();
    await chooseFromUserMenu(page, manager, 'Sign out');
    await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
    await waitForCall(suite.calls(), 'POST /auth/logout');
    // The tokens go once the service has answered the sign-out.
    await page.waitForFunction(() => sessionStorage.getItem('pantrova-pos-rt') === null);
  });

  it('holds the pad after too many wrong PINs', async () => {
    const { page } = suite.counter();
    const line = page.getByRole('alert');
    for (let attempt = 0; attempt < 10; attempt += 1) {
      const answered = page.waitForResponse((response) => response.url().endsWith('/api/v1/auth/pin-login'));
      await typePin(page, '9090');
      const answer = (await (await answered).json()) as { error?: { code?: string } };
      if (answer.error?.code === 'RATE_LIMITED') break;
    }
    await expect.poll(() => line.textContent()).toMatch(/^Too many wrong attempts\. Try again in \d+ s\.$/);
    expect(await page.getByRole('button', { name: '5' }).isDisabled()).toBe(true);
    await page.keyboard.press('5');
    expect(await page.getByRole('img', { name: /digits entered/ }).getAttribute('aria-label')).toBe('0 of 4 digits entered');
  });

  it('disconnects the terminal back to the pairing screen', async () => {
    const { page } = suite.counter();
    await page.getByRole('button', { name: 'Disconnect this terminal' }).click();
    await page.getByRole('dialog', { name: 'Disconnect this terminal?' }).getByRole('button', { name: 'Disconnect' }).click();
    await page.getByRole('heading', { name: 'Connect this terminal' }).waitFor();
    await page.waitForFunction(() => localStorage.getItem('pantrova-pos-device') === null);
  });
});
