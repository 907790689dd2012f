// @vitest-environment jsdom
import { cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetOutletData } from '../../cloud/outlet/outletData';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import { EMPTY_DISPLAY_STATE, type DisplayCart } from '../displayState';
import { displayEnd, drained, type DisplayEnd } from '../testing/displayEnd';
import { closeCustomerDisplay } from './counterDisplay';
import { showUpiQrOnDisplay } from './upiPayment';
import { useCustomerDisplayBrand } from './useCustomerDisplayBrand';
import { useCustomerDisplayCart } from './useCustomerDisplayCart';

const cartOf = (grandTotal: number): DisplayCart => ({
  label: 'Token 12',
  lines: [{ name: 'Veg Biryani', detail: null, qty: 1, amount: grandTotal, isNc: false }],
  subtotal: grandTotal,
  discount: 0,
  serviceCharge: 0,
  taxes: [],
  roundOff: 0,
  grandTotal,
});

function Editor({ cart }: { cart: DisplayCart | null }) {
  useCustomerDisplayCart(cart);
  return null;
}

function Session({ active }: { active: boolean }) {
  useCustomerDisplayBrand(active);
  return null;
}

let display: DisplayEnd;

beforeEach(() => {
  display = displayEnd();
});

afterEach(() => {
  cleanup();
  closeCustomerDisplay();
  resetOutletData();
  display.close();
});

describe("the order editor's cart", () => {
  it('is sent when its content changes, not on every drawing, and taken away when the editor is left', async () => {
    const view = render(<Editor cart={cartOf(220)} />);
    expect((await display.next()).cart).toEqual(cartOf(220));
    view.rerender(<Editor cart={cartOf(220)} />); // a new object with the same content
    view.rerender(<Editor cart={cartOf(260)} />);
    expect((await display.next()).cart).toEqual(cartOf(260));
    view.rerender(<Editor cart={null} />);
    expect((await display.next()).cart).toBeNull();
    view.rerender(<Editor cart={cartOf(90)} />);
    expect((await display.next()).cart).toEqual(cartOf(90));
    view.unmount();
    expect((await display.next()).cart).toBeNull();
    await drained(display);
  });

  it('leaving the editor after the display was closed opens no channel', async () => {
    const view = render(<Editor cart={cartOf(220)} />);
    await display.next();
    closeCustomerDisplay();
    expect(await display.next()).toEqual(EMPTY_DISPLAY_STATE);
    view.unmount();
    display.hello();
    await drained(display);
  });
});

describe("the outlet's name while signed in", () => {
  it('follows the outlet data, and empties the display when the sign-in ends', async () => {
    const outlet = { ...outletDataFixture('outlet-1').outlet, brandName: 'Saffron Table' };
    await holdOutletData('outlet-1', { data: outletDataFixture('outlet-1', { outlet }) });
    const view = render(<Session active />);
    expect((await display.next()).brand).toEqual({ name: 'Saffron Table', outletName: 'MG Road', tagline: 'Smart POS & Billing' });
    showUpiQrOnDisplay({ amount: 220, qrString: 'upi://pay?pa=saffron@upi' });
    await display.next();

    await holdOutletData('outlet-1', { data: outletDataFixture('outlet-1', { tenant: { name: 'Saffron Foods' } }) });
    // The held data went away and came back: the brand is cleared, then the new one shown.
    expect((await display.next()).brand).toBeNull();
    const renamed = await display.next();
    expect(renamed.brand?.name).toBe('Saffron Foods');
    expect(renamed.payment?.status).toBe('waiting');

    view.rerender(<Session active={false} />); // signed out, or offline billing
    expect(await display.next()).toEqual(EMPTY_DISPLAY_STATE);
    display.hello();
    await drained(display);
  });

  it('names the outlet itself when neither a brand nor a tenant name is known', async () => {
    await holdOutletData('outlet-2', { data: outletDataFixture('outlet-2') });
    render(<Session active />);
    expect((await display.next()).brand?.name).toBe('MG Road');
  });
});
