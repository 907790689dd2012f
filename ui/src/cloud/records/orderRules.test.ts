import { describe, expect, it } from 'vitest';
import { courseBadge, orderTypes, paymentModes, priceChannelFor } from './orderEnums';
import {
  billsStripSuffix,
  isFullyBilledAndPaid,
  isItemNew,
  liveInvoices,
  newCartDraft,
  settlementBillLabel,
  successfulPayments,
} from './orderRules';
import type { Invoice, OrderItem, Payment } from './orderRecords';

const item = (overrides: Partial<OrderItem>) =>
  ({ id: 'i', status: 'ACTIVE', invoiceId: null, kotId: null, courseStatus: 'PENDING', ...overrides }) as OrderItem;
const invoice = (status: string, overrides: Partial<Invoice> = {}) => ({ id: status, status, ...overrides }) as Invoice;
const payment = (status: string, amount: number) => ({ id: status, mode: 'CASH', status, amount }) as Payment;

describe('order record rules', () => {
  it.each([
    { invoices: [invoice('SETTLED')], items: [item({ invoiceId: 'x' })], paid: true },
    { invoices: [invoice('SETTLED'), invoice('VOIDED')], items: [], paid: true },
    { invoices: [invoice('VOIDED')], items: [], paid: false }, // a voided bill is no bill
    { invoices: [invoice('SETTLED'), invoice('OPEN')], items: [], paid: false },
    { invoices: [invoice('PARTIALLY_PAID')], items: [], paid: true },
    { invoices: [invoice('SETTLED')], items: [item({})], paid: false }, // an unbilled item is left
    { invoices: [invoice('SETTLED')], items: [item({ status: 'CANCELLED' })], paid: true },
  ])('fully billed and paid: $paid', ({ invoices, items, paid }) => {
    expect(isFullyBilledAndPaid({ invoices, items })).toBe(paid);
  });

  it('leaves voided bills and unsuccessful payments out', () => {
    expect(liveInvoices({ invoices: [invoice('OPEN'), invoice('VOIDED')] }).map((bill) => bill.status)).toEqual(['OPEN']);
    const payments = successfulPayments({ payments: [payment('SUCCESS', 100), payment('FAILED', 50), payment('PENDING', 5)] });
    expect(payments.map((paid) => paid.amount)).toEqual([100]);
  });

  it.each([
    { overrides: {}, isNew: true },
    { overrides: { kotId: 'k-1' }, isNew: false },
    { overrides: { courseStatus: 'HELD' }, isNew: false },
    { overrides: { invoiceId: 'inv-1' }, isNew: false },
    { overrides: { status: 'CANCELLED' }, isNew: false },
  ])('item $overrides is new: $isNew', ({ overrides, isNew }) => {
    expect(isItemNew(item(overrides))).toBe(isNew);
  });

  it.each([
    { label: 'FULL', settlement: 'Full bill', strip: '' },
    { label: null, settlement: 'Full bill', strip: '' },
    { label: 'SEAT_2', settlement: 'Seat 2', strip: ' · seat 2' },
    { label: 'FOOD_AND_LIQUOR', settlement: 'Food and liquor', strip: ' · food and liquor' },
  ])('split label $label', ({ label, settlement, strip }) => {
    expect(settlementBillLabel({ splitGroupLabel: label })).toBe(settlement);
    expect(billsStripSuffix({ splitGroupLabel: label })).toBe(strip);
  });

  it('a new cart takes the defaults under the starting values, always empty and new', () => {
    const draft = newCartDraft({ tableId: 't-1', pax: 4 }, 'id-1', 1000);
    expect(draft).toMatchObject({ orderType: 'DINE_IN', tableId: 't-1', pax: 4, serviceChargeEnabled: null, lines: [] });
    expect(draft).toMatchObject({ newOrderId: 'id-1', updatedAt: 1000, discount: null, couponCode: null });
  });
});

describe('enumerations', () => {
  it.each([
    ['TAKEAWAY', 'TAKEAWAY'],
    ['KIOSK', 'TAKEAWAY'],
    ['DIRECT_DELIVERY', 'DELIVERY'],
    ['ROOM_SERVICE', 'ROOM_SERVICE'],
    ['AGGREGATOR', 'DINE_IN'],
    ['BANQUET', 'DINE_IN'],
  ])('%s prices on the %s channel', (orderType, channel) => {
    expect(priceChannelFor(orderType)).toBe(channel);
  });

  it('labels values in their order and shows an unknown value as it came', () => {
    expect(orderTypes.values.map(orderTypes.label)).toEqual([
      'Dine-In', 'Takeaway', 'Delivery', 'Room Service', 'Online', 'QR Order', 'Kiosk', 'Banquet',
    ]);
    expect(paymentModes.label('UPI_DYNAMIC')).toBe('UPI (QR)');
    expect(paymentModes.label('CRYPTO')).toBe('CRYPTO');
  });

  it.each([
    { status: 'HELD', billed: false, badge: { label: 'Held', tone: 'warning' } },
    { status: 'PREPARING', billed: false, badge: { label: 'Preparing', tone: 'brand' } },
    { status: 'READY', billed: false, badge: { label: 'Ready', tone: 'success' } },
    { status: 'READY', billed: true, badge: { label: 'Billed', tone: 'neutral' } },
  ])('course badge of $status (billed $billed)', ({ status, billed, badge }) => {
    expect(courseBadge(status, billed)).toEqual(badge);
  });
});
