import { describe, expect, it } from 'vitest';
import { cartLabel, orderLabel, runningOrderLabel } from './orderLabel';

describe('order labels', () => {
  it.each([
    { order: { tableCode: 'T4', roomNumber: '204', tokenNumber: 7, orderNumber: 31 }, label: 'Table T4', running: 'Table T4' },
    { order: { tableCode: '', roomNumber: '204', tokenNumber: 7, orderNumber: 31 }, label: 'Room 204', running: 'Room 204' },
    { order: { tableCode: null, roomNumber: null, tokenNumber: 0, orderNumber: 31 }, label: 'Token 0', running: 'Token 0' },
    { order: { orderNumber: 31, customerName: 'Asha', orderType: 'TAKEAWAY' }, label: 'Order #31', running: 'Asha' },
    { order: { orderNumber: 32, customerName: null, orderType: 'DIRECT_DELIVERY' }, label: 'Order #32', running: 'Delivery' },
  ])('$label', ({ order, label, running }) => {
    expect(orderLabel(order)).toBe(label);
    expect(runningOrderLabel({ orderType: 'DINE_IN', ...order })).toBe(running);
  });

  it.each([
    { cart: { tableCode: 'T2', roomNumber: '101' }, label: 'Table T2' },
    { cart: { tableCode: null, roomNumber: '101' }, label: 'Room 101' },
    { cart: {}, label: 'New order' },
  ])('a cart not yet sent: $label', ({ cart, label }) => {
    expect(cartLabel(cart)).toBe(label);
  });
});
