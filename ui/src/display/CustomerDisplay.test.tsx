// @vitest-environment jsdom
import { act, cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { CustomerDisplay, DisplayScreen } from './CustomerDisplay';
import type { DisplayCart, DisplayPayment, DisplayState } from './displayState';
import { createDisplayPublisher, type DisplayPublisher } from './publisher/displayPublisher';
import { qrSideFor } from './qrSide';

const brand = { name: 'Saffron Table', outletName: 'Indiranagar', tagline: 'Smart POS & Billing' };
const cart: DisplayCart = {
  label: 'Table T4',
  lines: [
    { name: 'Masala Dosa', detail: 'Family size, Extra ghee', qty: 2, amount: 240, isNc: false },
    { name: 'Paneer Tikka', detail: null, qty: 1.5, amount: 1234.5, isNc: false },
    { name: 'Filter Coffee', detail: null, qty: 1, amount: 60, isNc: true },
  ],
  subtotal: 1474.5,
  discount: 100,
  serviceCharge: 0,
  taxes: [
    { label: 'CGST', amount: 34.36 },
    { label: 'Packaging', amount: 20 },
  ],
  roundOff: -0.22,
  grandTotal: 1463,
};
const waiting = (extra: Partial<DisplayPayment>): DisplayPayment => ({
  amount: 1463,
  qrString: null,
  imageUrl: null,
  status: 'waiting',
  ...extra,
});

const draw = (state: Partial<DisplayState>) => render(<DisplayScreen state={{ cart: null, payment: null, brand: null, ...state }} />);
const half = (name: string) => within(screen.getByRole('region', { name }));
const texts = (root: HTMLElement, selector: string) => [...root.querySelectorAll(selector)].map((node) => node.textContent);

let publisher: DisplayPublisher | null = null;

afterEach(() => {
  cleanup();
  publisher?.close();
  publisher = null;
});

describe('idle view', () => {
  it.each([
    { case: 'the brand with its outlet', brand, name: 'Saffron Table', outlet: 'Indiranagar' },
    { case: 'an outlet named as the brand', brand: { ...brand, outletName: 'Saffron Table' }, name: 'Saffron Table', outlet: null },
    { case: 'no brand yet', brand: null, name: 'Pantrova', outlet: null },
  ])('$case', ({ brand: given, name, outlet }) => {
    const { container } = draw({ brand: given });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(name);
    expect(container.querySelector('.cds-idle__outlet')?.textContent ?? null).toBe(outlet);
    screen.getByText('Welcome! Your order will appear here.');
    expect(container.querySelector('.cds-idle__powered')?.textContent).toBe('Powered by  Pantrova');
  });
});

describe('order half', () => {
  it('lists each line with its quantity, detail and amount, "Free" for no charge', () => {
    draw({ cart, brand });
    const order = half('Your order');
    order.getByRole('heading', { name: 'Table T4' });
    const rows = order.getAllByRole('listitem').map((row) => texts(row, 'span, small'));
    expect(rows).toEqual([
      ['2 ×', 'Masala DosaFamily size, Extra ghee', 'Family size, Extra ghee', '₹240.00'],
      ['1.5 ×', 'Paneer Tikka', '₹1,234.50'],
      ['1 ×', 'Filter Coffee', 'Free'],
    ]);
  });

  it.each([
    {
      case: 'discount as a negative amount, taxes, round-off; no service charge at 0',
      cart,
      rows: ['Subtotal₹1,474.50', 'Discount-₹100.00', 'CGST₹34.36', 'Packaging₹20.00', 'Round-off-₹0.22', 'Total₹1,463.00'],
    },
    {
      case: 'service charge above 0; no discount and no round-off at 0',
      cart: { ...cart, discount: 0, serviceCharge: 73.73, taxes: [], roundOff: 0, grandTotal: 1548.23 },
      rows: ['Subtotal₹1,474.50', 'Service charge₹73.73', 'Total₹1,548.23'],
    },
  ])('totals: $case', ({ cart: given, rows }) => {
    draw({ cart: given });
    expect(half('Your order').getAllByRole('term').map((term) => term.parentElement?.textContent)).toEqual(rows);
  });

  it("shows the restaurant's name while only a payment is on", () => {
    draw({ payment: waiting({ qrString: 'upi://pay?pa=saffron@upi' }), brand });
    half('Your order').getByRole('heading', { name: 'Saffron Table' });
  });
});

describe('payment half', () => {
  it('thanks the guest once paid', () => {
    draw({ cart, payment: { ...waiting({}), status: 'paid' } });
    const payment = half('Payment');
    payment.getByText('Payment received');
    payment.getByText('Thank you. Please visit again!');
    expect(payment.queryByText('Amount so far')).toBeNull();
  });

  it('draws the QR from the payload at the side the window allows', () => {
    window.innerWidth = 1280;
    window.innerHeight = 800;
    draw({ cart, payment: waiting({ qrString: 'upi://pay?pa=saffron@upi&am=1463.00&cu=INR' }) });
    const payment = half('Payment');
    payment.getByText('Scan to pay with any UPI app');
    payment.getByText('₹1,463.00');
    const qr = payment.getByRole('img', { name: 'UPI QR code' });
    expect(qr.tagName).toBe('svg');
    expect(qr.getAttribute('width')).toBe('416');
    act(() => {
      window.innerWidth = 1920;
      window.innerHeight = 1080;
      window.dispatchEvent(new Event('resize'));
    });
    expect(qr.getAttribute('width')).toBe('562');
    expect(qr.getAttribute('height')).toBe('562');
  });

  it("prefers the provider's QR picture", () => {
    draw({ cart, payment: waiting({ qrString: 'upi://pay?pa=saffron@upi', imageUrl: 'https://pay.example/qr/77.png' }) });
    const qr = half('Payment').getByRole('img', { name: 'UPI QR code' });
    expect(qr.tagName).toBe('IMG');
    expect(qr.getAttribute('src')).toBe('https://pay.example/qr/77.png');
  });

  it('shows the amount so far without a payment', () => {
    draw({ cart, brand });
    const payment = half('Payment');
    payment.getByRole('heading', { name: 'Saffron Table' });
    payment.getByText('Amount so far');
    payment.getByText('₹1,463.00');
    payment.getByText('Share your mobile number at the counter to collect loyalty points on this bill.');
  });
});

describe('QR side', () => {
  it.each([
    { width: 1280, height: 800, side: 416 }, // the height decides
    { width: 1024, height: 640, side: 333 },
    { width: 800, height: 1280, side: 288 }, // a portrait screen: the width decides
    { width: 1000, height: 693, side: 360 }, // both the same
  ])('$width × $height → $side', ({ width, height, side }) => {
    expect(qrSideFor(width, height)).toBe(side);
  });
});

describe('the display window on the channel', () => {
  it('asks for the state when it opens and follows every state the counter sends', async () => {
    publisher = createDisplayPublisher();
    publisher.publish({ brand, cart });
    render(<CustomerDisplay />);
    // The counter's state before the window opened arrives by its hello.
    await screen.findByRole('heading', { name: 'Table T4' });
    act(() => publisher!.showPaid(1463));
    await screen.findByText('Payment received');
    act(() => publisher!.publish({ cart: null, payment: null }));
    await screen.findByText('Welcome! Your order will appear here.');
    screen.getByRole('heading', { name: 'Saffron Table' });
  });

  it('falls back to the idle view when the counter closes', async () => {
    publisher = createDisplayPublisher();
    publisher.publish({ brand, cart });
    render(<CustomerDisplay />);
    await screen.findByRole('heading', { name: 'Table T4' });
    act(() => publisher!.close());
    await screen.findByRole('heading', { name: 'Pantrova' });
  });
});
