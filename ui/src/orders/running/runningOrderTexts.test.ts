import { describe, expect, it } from 'vitest';
import { runningOrder } from './runningOrderFixture';
import { orderAgeText, runningHeaderText, runningOrderTexts, runningStatusBadge } from './runningOrderTexts';

const createdAt = '2025-03-10T12:00:00.000Z';
const minutesLater = (minutes: number) => Date.parse(createdAt) + minutes * 60_000;

describe('the age of an order', () => {
  it.each([
    [0, '0m'],
    [7, '7m'],
    [59, '59m'],
    [60, '1h 00m'],
    [65, '1h 05m'],
    [125, '2h 05m'],
    [24 * 60 + 30, '24h 30m'],
    // The counter's clock a little behind the service's.
    [-3, '0m'],
  ])('%i minutes → %s', (minutes, expected) => {
    expect(orderAgeText(createdAt, minutesLater(minutes))).toBe(expected);
  });
});

describe("a running order's row", () => {
  it.each([
    {
      name: 'a table order',
      order: runningOrder({ tableId: 't-5', tableCode: 'T5', tokenNumber: 4, customerName: 'Asha', waiterName: 'Ravi' }),
      texts: { name: 'Table T5', number: '#101', who: 'Dine-In · Asha', progress: '3 items · 42m · Ravi' },
    },
    {
      name: 'a room order',
      order: runningOrder({ orderType: 'ROOM_SERVICE', roomNumber: '305', tokenNumber: 4 }),
      texts: { name: 'Room 305', number: '#101', who: 'Room Service', progress: '3 items · 42m' },
    },
    {
      name: 'a takeaway with a token and a phone',
      order: runningOrder({ orderType: 'TAKEAWAY', tokenNumber: 17, customerName: 'Meera Nair', customerPhone: '9876543210' }),
      texts: { name: 'Token 17', number: '#101', who: 'Takeaway · Meera Nair · 98765 43210', progress: '3 items · 42m' },
    },
    {
      name: 'an aggregator order by the guest',
      order: runningOrder({ orderType: 'AGGREGATOR', aggregatorName: 'ZOMATO', customerName: 'Kiran', itemCount: 1 }),
      texts: { name: 'Kiran', number: '#101', who: 'Zomato · Kiran', progress: '1 items · 42m' },
    },
    {
      name: 'an order with nothing but its type',
      order: runningOrder({ orderType: 'KIOSK', createdAt: null, customerPhone: '+44 20 7946 0958' }),
      texts: { name: 'Kiosk', number: '#101', who: 'Kiosk · +44 20 7946 0958', progress: '3 items' },
    },
  ])('$name', ({ order, texts }) => {
    expect(runningOrderTexts(order, minutesLater(42))).toMatchObject(texts);
  });

  it.each([
    ['DRAFT', 'Draft', 'neutral'],
    ['KOT_FIRED', 'KOT Sent', 'brand'],
    ['PREPARING', 'Preparing', 'brand'],
    ['READY', 'Ready', 'success'],
    ['SERVED', 'Served', 'neutral'],
    ['BILLED', 'Billed', 'warning'],
    ['SOMETHING_NEW', 'SOMETHING_NEW', 'neutral'],
  ])('status %s shows "%s" in the %s tone', (status, label, tone) => {
    expect(runningStatusBadge(status)).toEqual({ label, tone });
  });
});

describe('the header', () => {
  it.each([
    { name: 'no orders', totals: [], text: '0 open · ₹0.00' },
    { name: 'one order', totals: [1250], text: '1 open · ₹1,250.00' },
    { name: 'lakhs grouped the Indian way', totals: [0.1, 0.2, 100000.35], text: '3 open · ₹1,00,000.65' },
  ])('$name: $text', ({ totals, text }) => {
    expect(runningHeaderText(totals.map((grandTotal, index) => runningOrder({ id: `o-${index}`, grandTotal })))).toBe(text);
  });
});
