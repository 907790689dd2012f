// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { closeApprovalDialog } from '../../../cash/approvals/approvalDialogStore';
import {
  bill,
  button,
  callsTo,
  dialogTests,
  drawDialogs,
  orderItem,
  pendingApproval,
  refusal,
  tableOrder,
  toastTitles,
} from './dialogFixtures';

dialogTests();

const cancelledOrder = () => tableOrder({ version: 6, status: 'CANCELLED' });

describe('the cancel-order dialog', () => {
  it('asks a manager first when the kitchen has items, then cancels, prints the slips here and goes back', async () => {
    const drawn = await drawDialogs(
      { kind: 'cancelOrder' },
      {
        printMode: 'BROWSER',
        permissions: [],
        routes: { 'POST /orders/ord-1/cancel': { body: cancelledOrder() }, 'GET /print-jobs': { body: [] } },
      },
    );
    expect(screen.getByRole('dialog', { name: 'Cancel Table T4?' }).textContent).toContain(
      'Order #118, ₹1,260.50. The kitchen is told to stop.',
    );
    fireEvent.click(button('Quality complaint'));
    await act(async () => fireEvent.click(button('Cancel order')));
    await waitFor(() => expect(pendingApproval()).toBeDefined());
    expect(pendingApproval()).toEqual({
      action: 'CANCEL_ORDER',
      entityType: 'ORDER',
      entityId: 'ord-1',
      summary: 'Cancel Table T4 (₹1,260.50): Quality complaint',
      preApprove: true,
    });
    act(() => closeApprovalDialog('manager-token'));
    await waitFor(() => expect(drawn.cancelledOrders).toHaveLength(1));
    expect(callsTo('POST /orders/ord-1/cancel').map((call) => call.body)).toEqual([
      { reason: 'Quality complaint', approvalToken: 'manager-token' },
    ]);
    expect(drawn.changedOrders.map((order) => order.status)).toEqual(['CANCELLED']);
    expect(toastTitles()).toEqual(['success: Order cancelled']);
    expect(drawn.openDialog()).toBeNull();
    await waitFor(() => expect(callsTo('GET /print-jobs')).toHaveLength(1));
  });

  it('an order nothing of which went to the kitchen is cancelled without asking', async () => {
    const order = tableOrder({ items: [orderItem('item-naan', { kotId: null, courseStatus: 'PENDING' })], kots: [] });
    const drawn = await drawDialogs(
      { kind: 'cancelOrder' },
      { order, permissions: [], routes: { 'POST /orders/ord-1/cancel': { body: cancelledOrder() } } },
    );
    fireEvent.change(screen.getByLabelText('Reason'), { target: { value: '  Guest left  ' } });
    await act(async () => fireEvent.click(button('Cancel order')));
    await waitFor(() => expect(drawn.cancelledOrders).toHaveLength(1));
    expect(pendingApproval()).toBeUndefined();
    expect(callsTo('POST /orders/ord-1/cancel').map((call) => call.body)).toEqual([{ reason: 'Guest left' }]);
  });

  it('a refusal is shown and the screen stays on the order', async () => {
    const drawn = await drawDialogs(
      { kind: 'cancelOrder' },
      {
        permissions: ['CAN_CANCEL_KOT'],
        routes: {
          'POST /orders/ord-1/cancel': refusal(422, 'VALIDATION_FAILED', 'This order has a bill. Void the bill first, then cancel the order.'),
        },
      },
    );
    fireEvent.click(button('Guest changed mind'));
    await act(async () => fireEvent.click(button('Cancel order')));
    await waitFor(() => expect(toastTitles()).toEqual(['error: This order has a bill. Void the bill first, then cancel the order.']));
    expect(drawn.cancelledOrders).toEqual([]);
    expect(drawn.openDialog()).toEqual({ kind: 'cancelOrder' });
  });
});

describe('the void-bill dialog', () => {
  const reloaded = () => tableOrder({ version: 7, invoices: [{ ...bill, status: 'VOIDED' }] });

  it('asks a cashier without the right first, voids, reloads the order and says so', async () => {
    const drawn = await drawDialogs(
      { kind: 'voidBill', invoiceId: 'inv-1' },
      { permissions: [], routes: { 'POST /invoices/inv-1/void': {}, 'GET /orders/ord-1': { body: reloaded() } } },
    );
    expect(screen.getByRole('dialog', { name: 'Void bill B-0042?' }).textContent).toContain(
      'The bill number stays in your records as void. The items return to the order so you can bill them again.',
    );
    fireEvent.click(button('Wrong discount'));
    await act(async () => fireEvent.click(button('Void bill')));
    await waitFor(() => expect(pendingApproval()).toBeDefined());
    expect(pendingApproval()).toEqual({
      action: 'VOID_BILL',
      entityType: 'INVOICE',
      entityId: 'inv-1',
      summary: 'Void bill B-0042: Wrong discount',
      preApprove: true,
    });
    expect(callsTo('POST /invoices/inv-1/void')).toHaveLength(0);
    act(() => closeApprovalDialog('manager-token'));
    await waitFor(() => expect(drawn.changedOrders).toHaveLength(1));
    expect(callsTo('POST /invoices/inv-1/void').map((call) => call.body)).toEqual([
      { reason: 'Wrong discount', approvalToken: 'manager-token' },
    ]);
    expect(drawn.changedOrders[0]!.version).toBe(7);
    expect(toastTitles()).toEqual(['success: Bill B-0042 voided']);
    await waitFor(() => expect(drawn.openDialog()).toBeNull());
  });

  it('with the right, voids without asking; a refusal is shown and nothing reloads', async () => {
    const drawn = await drawDialogs(
      { kind: 'voidBill', invoiceId: 'inv-1' },
      {
        permissions: ['CAN_VOID_BILL'],
        routes: {
          'POST /invoices/inv-1/void': refusal(422, 'VALIDATION_FAILED', 'A paid bill cannot be voided.'),
        },
      },
    );
    fireEvent.click(button('Guest dispute'));
    await act(async () => fireEvent.click(button('Void bill')));
    await waitFor(() => expect(toastTitles()).toEqual(['error: A paid bill cannot be voided.']));
    expect(pendingApproval()).toBeUndefined();
    expect(callsTo('POST /invoices/inv-1/void').map((call) => call.body)).toEqual([{ reason: 'Guest dispute' }]);
    expect(callsTo('GET /orders/ord-1')).toHaveLength(0);
    expect(drawn.openDialog()).toEqual({ kind: 'voidBill', invoiceId: 'inv-1' });
  });
});
