import { describe, expect, it } from 'vitest';
import { cancelCountRange, partialCancelQuantity } from './cancelCount';
import { bill, orderItem, tableOrder } from './dialogFixtures';
import { cancelItemApproval, cancelOrderApproval, voidBillApproval } from './orderApprovals';

const permitted = (...codes: string[]) => (code: string) => codes.includes(code);
const sentDal = orderItem('item-dal', { quantity: 3 });
const unsentNaan = orderItem('item-naan', { itemNameSnapshot: 'Butter Naan', kotId: null, courseStatus: 'PENDING' });

describe('the approvals of the item, order and bill dialogs', () => {
  it.each([
    {
      name: 'a sent item, cashier without the right: asked first',
      request: cancelItemApproval(tableOrder(), sentDal, 2, 'Out of stock', permitted()),
      expected: { action: 'CANCEL_KOT', entityType: 'ORDER_ITEM', entityId: 'item-dal', maxValue: 2, summary: 'Cancel 2 × Dal Makhani on Table T4: Out of stock', preApprove: true },
    },
    {
      name: 'a sent item, with the right: the service decides',
      request: cancelItemApproval(tableOrder(), sentDal, 3, 'Guest changed mind', permitted('CAN_CANCEL_KOT')),
      expected: { maxValue: 3, summary: 'Cancel 3 × Dal Makhani on Table T4: Guest changed mind', preApprove: false },
    },
    {
      name: 'an unsent item never asks first',
      request: cancelItemApproval(tableOrder({ tableCode: null, tokenNumber: 31 }), unsentNaan, 1, 'Wrong item punched', permitted()),
      expected: { entityId: 'item-naan', summary: 'Cancel 1 × Butter Naan on Token 31: Wrong item punched', preApprove: false },
    },
    {
      name: 'a weighed item by its quantity',
      request: cancelItemApproval(tableOrder(), orderItem('item-rice', { itemNameSnapshot: 'Jeera Rice', quantity: 0.75 }), 0.75, 'Quality complaint', permitted()),
      expected: { maxValue: 0.75, summary: 'Cancel 0.75 × Jeera Rice on Table T4: Quality complaint' },
    },
    {
      name: 'an order with sent items, cashier without the right',
      request: cancelOrderApproval(tableOrder(), 'Guest left', permitted()),
      expected: { action: 'CANCEL_ORDER', entityType: 'ORDER', entityId: 'ord-1', summary: 'Cancel Table T4 (₹1,260.50): Guest left', preApprove: true },
    },
    {
      name: 'an order with sent items, with the right',
      request: cancelOrderApproval(tableOrder(), 'Guest left', permitted('CAN_CANCEL_KOT')),
      expected: { preApprove: false },
    },
    {
      name: 'an order whose only sent item is cancelled already',
      request: cancelOrderApproval(
        tableOrder({ tableCode: null, items: [orderItem('a', { status: 'CANCELLED' }), unsentNaan], grandTotal: 40 }),
        'Duplicate order',
        permitted(),
      ),
      expected: { summary: 'Cancel Order #118 (₹40.00): Duplicate order', preApprove: false },
    },
    {
      name: 'a bill, cashier without the right',
      request: voidBillApproval(bill, 'Wrong discount', permitted()),
      expected: { action: 'VOID_BILL', entityType: 'INVOICE', entityId: 'inv-1', summary: 'Void bill B-0042: Wrong discount', preApprove: true },
    },
    {
      name: 'a bill, with the right',
      request: voidBillApproval(bill, 'Split needed', permitted('CAN_VOID_BILL')),
      expected: { preApprove: false },
    },
  ])('$name', ({ request, expected }) => {
    expect(request).toMatchObject(expected);
  });
});

describe('how many of an item a cancellation takes', () => {
  it.each([
    { quantity: 3, range: { min: 1, max: 3, step: 1 } },
    { quantity: 2, range: { min: 1, max: 2, step: 1 } },
    { quantity: 1, range: null },
    { quantity: 2.5, range: null },
    { quantity: 0.75, range: null },
  ])('a quantity of $quantity: $range', ({ quantity, range }) => {
    expect(cancelCountRange(quantity)).toEqual(range);
  });

  it('sends the quantity only when fewer than all go', () => {
    expect(partialCancelQuantity(2, 3)).toEqual({ quantity: 2 });
    expect(partialCancelQuantity(3, 3)).toEqual({});
  });
});
