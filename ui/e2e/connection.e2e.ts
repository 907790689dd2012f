// The counter keeps its session through short-lived access tokens and a
// restart of the service, in Chromium against a real pantrova-cloud.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openCounter, type CounterBrowser } from './support/browser';
import { CloudService } from './support/cloud';
import { chooseFromUserMenu, demoStaff, pairCounter, recordApiCalls, signIn, userMenu, waitForCall } from './support/counter';

// Renewal starts 30 s before expiry, so a 33 s token is renewed within seconds.
const ACCESS_TOKEN_TTL_SEC = 33;
const cashier = demoStaff().Cashier!;
const onlineChip = () => counter.page.locator('.connection-chip', { hasText: 'Online' });
const cloud = new CloudService({ accessTokenTtlSec: ACCESS_TOKEN_TTL_SEC });
let counter: CounterBrowser;
let calls: string[];
let accessTokenExpiresAt = 0;
let signInStartedAt = 0;
let signInAnsweredAt = 0;

beforeAll(async () => {
  await cloud.start();
  counter = await openCounter(cloud.baseUrl);
  calls = recordApiCalls(counter.page);
  await pairCounter(counter.page, await cloud.pairCode());
  const signedIn = counter.page.waitForResponse((response) => response.url().endsWith('/api/v1/auth/pin-login'));
  signInStartedAt = Date.now();
  await signIn(counter.page, cashier);
  const answer = await signedIn;
  signInAnsweredAt = Date.now();
  accessTokenExpiresAt = Date.parse(((await answer.json()) as { accessTokenExpiresAt: string }).accessTokenExpiresAt);
});

afterAll(async () => {
  await counter?.close();
  await cloud.dispose();
});

describe('the connection under the counter', () => {
  it('renews an expiring access token without the cashier noticing', async () => {
    const { page } = counter;
    // The service's shortened lifetime, not its default: the expiry is TTL after the
    // moment the service took the sign-in (its clock is this machine's).
    expect(accessTokenExpiresAt).toBeGreaterThanOrEqual(signInStartedAt + ACCESS_TOKEN_TTL_SEC * 1000);
    expect(accessTokenExpiresAt).toBeLessThanOrEqual(signInAnsweredAt + ACCESS_TOKEN_TTL_SEC * 1000);
    // Until the token has run out on the service's clock as well.
    await page.waitForFunction((expiry) => Date.now() > expiry + 1000, accessTokenExpiresAt, { timeout: 60_000 });
    const before = calls.length;
    await chooseFromUserMenu(page, cashier, 'Refresh menu');
    await waitForCall(calls, 'POST /auth/refresh', before);
    await page.getByText('Menu and settings refreshed').waitFor();
    expect(await userMenu(page, cashier).isVisible()).toBe(true);
    expect(await page.getByRole('heading', { name: 'Enter your PIN' }).count()).toBe(0);
  });

  it('shows the reconnecting banner while the service is away, then reloads every list', async () => {
    const { page } = counter;
    await onlineChip().waitFor();
    await cloud.stop();
    await page.getByText('Reconnecting to the server… Live updates are paused.').waitFor({ timeout: 60_000 });
    const before = calls.length;
    await cloud.start();
    await onlineChip().waitFor({ timeout: 60_000 });
    await waitForCall(calls, 'GET /shifts/current', before);
    await waitForCall(calls, 'GET /table-calls', before);
    expect(await page.getByText('Reconnecting to the server… Live updates are paused.').count()).toBe(0);
    expect(await userMenu(page, cashier).isVisible()).toBe(true);
  });

  it('stays signed out over a reload, even with the token about to run out', async () => {
    const { page } = counter;
    await chooseFromUserMenu(page, cashier, 'Sign out');
    await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
    await page.waitForFunction(() => sessionStorage.getItem('pantrova-pos-rt') === null);
    await page.reload();
    await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
    expect(await userMenu(page, cashier).count()).toBe(0);
  });
});
