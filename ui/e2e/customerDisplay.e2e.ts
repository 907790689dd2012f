// The customer display opened from a signed-in counter, in a second window of
// the same Chromium against a real pantrova-cloud: it shows the outlet's name
// at once (its hello is answered), draws the order and the UPI QR it is sent,
// and empties when the cashier signs out.
import { describe, expect, it } from 'vitest';
import { chooseFromUserMenu, demoStaff, pairCounter, signIn } from './support/counter';
import type { Page } from 'playwright-core';
import { settle, visitScreen } from './support/screens';
import { counterSuite } from './support/suite';

const cashier = demoStaff().Cashier!;

// The test plays the order editor and the UPI panel: one whole state on the channel.
async function sendState(page: Page, state: unknown): Promise<void> {
  await page.evaluate((sent) => {
    const channel = new BroadcastChannel('pantrova-cds');
    channel.postMessage({ type: 'state', state: sent });
    channel.close();
  }, state);
}

const cart = {
  label: 'Table T4',
  lines: [
    { name: 'Paneer Tikka', detail: 'Full, Less spicy', qty: 2, amount: 560, isNc: false },
    { name: 'Masala Chaas', detail: null, qty: 1, amount: 0, isNc: true },
  ],
  subtotal: 560,
  discount: 56,
  serviceCharge: 0,
  taxes: [
    { label: 'CGST', amount: 12.6 },
    { label: 'SGST', amount: 12.6 },
  ],
  roundOff: -0.2,
  grandTotal: 529,
};
const brand = { name: 'Kesar Rasoi', outletName: 'Kesar Rasoi & Bar · Koregaon Park', tagline: '' };
const { cloud, counter } = counterSuite();

describe('customer display', () => {
  it("opens from the top bar with the outlet's name, shows the order and the QR, and empties when the sign-in ends", async () => {
    const { page } = counter();
    await pairCounter(page, await cloud.pairCode());
    await signIn(page, cashier);

    const opened = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Open customer display' }).click();
    const display = await opened;
    expect(new URL(display.url()).pathname).toBe('/cds');
    await display.getByRole('heading', { name: 'Kesar Rasoi', exact: true }).waitFor();
    await display.getByText('Kesar Rasoi & Bar · Koregaon Park', { exact: true }).waitFor();
    await display.getByText('Welcome! Your order will appear here.').waitFor();
    expect(await display.title()).toBe('Pantrova · Customer Display');
    expect(await visitScreen(display, 'customer-display-idle')).toEqual({ violations: [], faults: [] });

    // The order beside the amount so far, the UPI QR and the thank-you, each checked and photographed.
    await sendState(page, { cart, payment: null, brand });
    await display.getByText('Amount so far').waitFor();
    await display.getByText('Free', { exact: true }).waitFor();
    const payment = { amount: 529, qrString: 'upi://pay?pa=kesar@upi&am=529.00&cu=INR', imageUrl: null, status: 'waiting' };
    await sendState(page, { cart, payment, brand });
    const qr = display.getByRole('img', { name: 'UPI QR code' });
    await qr.waitFor();
    const size = await display.evaluate(() => [window.innerWidth, window.innerHeight]);
    expect(await qr.getAttribute('width')).toBe(String(Math.round(Math.min(0.36 * size[0]!, 0.52 * size[1]!))));
    // A long order shows its end; the lines above that do not fit are hidden, not scrollable.
    const lines = Array.from({ length: 40 }, (_, index) => ({ name: `Dish ${index + 1}`, detail: null, qty: 1, amount: 100, isNc: false }));
    await sendState(page, { cart: { ...cart, lines }, payment, brand });
    const last = display.getByText('Dish 40', { exact: true });
    await last.waitFor();
    await settle(display);
    expect(await last.isVisible()).toBe(true);
    const list = await display.locator('.cds-lines').evaluate((element) => ({
      overflow: getComputedStyle(element).overflowY,
      endShown: Math.abs(element.scrollTop + element.clientHeight - element.scrollHeight) <= 1,
      bottom: element.getBoundingClientRect().bottom,
    }));
    expect(list).toEqual({ overflow: 'hidden', endShown: true, bottom: expect.any(Number) });
    expect(list.bottom).toBeLessThanOrEqual(size[1]!);
    expect(await visitScreen(display, 'customer-display-upi')).toEqual({ violations: [], faults: [] });
    await sendState(page, { cart, payment: { ...payment, status: 'paid' }, brand });
    await display.getByText('Payment received').waitFor();
    expect(await visitScreen(display, 'customer-display-paid')).toEqual({ violations: [], faults: [] });

    await chooseFromUserMenu(page, cashier, 'Sign out');
    await display.getByRole('heading', { name: 'Pantrova', exact: true }).waitFor();
    expect(await display.getByText('Kesar Rasoi & Bar · Koregaon Park').count()).toBe(0);
  });
});
