import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EMPTY_DISPLAY_STATE, type DisplayCart } from '../displayState';
import { displayEnd, drained, type DisplayEnd } from '../testing/displayEnd';
import { createDisplayPublisher, PAID_NOTICE_MS, type DisplayPublisher } from './displayPublisher';

const cart: DisplayCart = {
  label: 'Table T4',
  lines: [{ name: 'Masala Dosa', detail: null, qty: 2, amount: 240, isNc: false }],
  subtotal: 240,
  discount: 0,
  serviceCharge: 0,
  taxes: [{ label: 'CGST', amount: 6 }, { label: 'SGST', amount: 6 }],
  roundOff: 0,
  grandTotal: 252,
};
const brand = { name: 'Saffron Table', outletName: 'Saffron Table, Indiranagar', tagline: 'Smart POS & Billing' };
const paid = (amount: number) => ({ amount, qrString: null, imageUrl: null, status: 'paid' as const });

let display: DisplayEnd;
let publisher: DisplayPublisher;

beforeEach(() => {
  display = displayEnd();
  publisher = createDisplayPublisher();
});

afterEach(() => {
  publisher.close();
  display.close();
  vi.useRealTimers();
});

describe('display publisher', () => {
  it('merges each part into the state and sends the whole state', async () => {
    publisher.publish({ brand });
    expect(await display.next()).toEqual({ cart: null, payment: null, brand });
    publisher.publish({ cart });
    expect(await display.next()).toEqual({ cart, payment: null, brand });
    publisher.publish({ cart: null });
    expect(await display.next()).toEqual({ cart: null, payment: null, brand });
  });

  it('answers every hello with the current state', async () => {
    publisher.publish({ cart, brand });
    await display.next();
    display.hello();
    expect(await display.next()).toEqual({ cart, payment: null, brand });
    display.hello();
    expect(await display.next()).toEqual({ cart, payment: null, brand });
  });

  it('shows a paid notice and clears it after six seconds', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    publisher.publish({ cart });
    await display.next();
    publisher.showPaid(252);
    expect(await display.next()).toEqual({ cart, payment: paid(252), brand: null });
    vi.advanceTimersByTime(PAID_NOTICE_MS - 1);
    expect(publisher.state().payment).toEqual(paid(252));
    vi.advanceTimersByTime(1);
    expect(await display.next()).toEqual({ cart, payment: null, brand: null });
  });

  it('keeps a payment published after the paid notice', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const waiting = { amount: 100, qrString: 'upi://pay?pa=saffron@upi&am=100.00', imageUrl: null, status: 'waiting' as const };
    publisher.showPaid(252);
    await display.next();
    publisher.publish({ payment: waiting });
    await display.next();
    vi.advanceTimersByTime(PAID_NOTICE_MS * 2);
    expect(publisher.state().payment).toEqual(waiting);
    // A cart change is no payment: the clearing of a later notice still runs.
    publisher.showPaid(100);
    await display.next();
    publisher.publish({ cart });
    await display.next();
    vi.advanceTimersByTime(PAID_NOTICE_MS);
    expect(await display.next()).toEqual({ cart, payment: null, brand: null });
  });

  it('sends the all-empty state when it closes, and then nothing more', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    publisher.publish({ cart, brand });
    await display.next();
    publisher.showPaid(252);
    await display.next();
    publisher.close();
    expect(await display.next()).toEqual(EMPTY_DISPLAY_STATE);
    vi.advanceTimersByTime(PAID_NOTICE_MS);
    publisher.publish({ cart });
    display.hello();
    await drained(display); // and nothing came before the probe
  });

  it('does nothing where the platform has no broadcast channel', () => {
    const without = createDisplayPublisher(() => null);
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    without.publish({ cart });
    without.showPaid(10);
    expect(vi.getTimerCount()).toBe(0);
    expect(() => without.close()).not.toThrow();
  });
});
