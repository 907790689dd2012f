// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { closeApprovalDialog } from '../../../cash/approvals/approvalDialogStore';
import { queryClient } from '../../../cloud/cache';
import { orderKeys } from '../../../cloud/queries/orderQueries';
import type { RecordedCall } from '../../../cloud/testing/cloudStandIn';
import {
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

const answered = (more = {}) => ({ body: tableOrder({ version: 6, ...more }) });
const bodies = (calls: RecordedCall[]) => calls.map((call) => call.body);

describe('the edit-item dialog', () => {
  it('sends only what changed, with the item\'s version, and says so', async () => {
    const drawn = await drawDialogs(
      { kind: 'editItem', itemId: 'item-naan' },
      { routes: { 'PATCH /orders/ord-1/items/item-naan': answered() } },
    );
    expect(screen.getByRole('dialog', { name: 'Butter Naan' }).textContent).toContain(
      'Not sent to the kitchen yet, so you can still change it.',
    );
    expect(button('Save').disabled).toBe(true);
    fireEvent.click(button('Quantity: more'));
    expect((screen.getByLabelText('Quantity') as HTMLInputElement).value).toBe('3');
    await act(async () => fireEvent.click(button('Save')));
    await waitFor(() => expect(drawn.changedOrders).toHaveLength(1));
    expect(bodies(callsTo('PATCH /orders/ord-1/items/item-naan'))).toEqual([{ version: 3, quantity: 3 }]);
    expect(toastTitles()).toEqual(['success: Butter Naan changed']);
    expect(drawn.openDialog()).toBeNull();
  });

  it('sends a note changed back to what it was as no change, and a cleared note as none', async () => {
    await drawDialogs({ kind: 'editItem', itemId: 'item-naan' }, { routes: { 'PATCH /orders/ord-1/items/item-naan': answered() } });
    const note = screen.getByLabelText('Note for the kitchen') as HTMLInputElement;
    expect(note.value).toBe('Less butter');
    fireEvent.change(note, { target: { value: ' Less butter ' } });
    expect(button('Save').disabled).toBe(true);
    fireEvent.change(note, { target: { value: '  ' } });
    await act(async () => fireEvent.click(button('Save')));
    await waitFor(() => expect(callsTo('PATCH /orders/ord-1/items/item-naan')).toHaveLength(1));
    expect(bodies(callsTo('PATCH /orders/ord-1/items/item-naan'))).toEqual([{ version: 3, specialInstructions: null }]);
  });

  it('steps a weighed dish in tenths, never below 0.1', async () => {
    const order = tableOrder({
      items: [orderItem('item-rice', { menuItemId: 'dish-rice', itemNameSnapshot: 'Jeera Rice', quantity: 0.2, kotId: null, courseStatus: 'PENDING' })],
    });
    await drawDialogs({ kind: 'editItem', itemId: 'item-rice' }, { order });
    fireEvent.click(button('Quantity: less'));
    expect((screen.getByLabelText('Quantity') as HTMLInputElement).value).toBe('0.1');
    expect(button('Quantity: less').disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Quantity'), { target: { value: '0.35' } });
    fireEvent.click(button('Quantity: more'));
    expect((screen.getByLabelText('Quantity') as HTMLInputElement).value).toBe('0.45');
  });

  it('on a stale version says so, reloads the order and stays open', async () => {
    const drawn = await drawDialogs(
      { kind: 'editItem', itemId: 'item-naan' },
      { routes: { 'PATCH /orders/ord-1/items/item-naan': refusal(409, 'STALE_VERSION', 'Changed elsewhere') } },
    );
    queryClient.setQueryData(orderKeys.order('ord-1'), tableOrder());
    fireEvent.click(button('Quantity: more'));
    await act(async () => fireEvent.click(button('Save')));
    await waitFor(() => expect(toastTitles()).toHaveLength(1));
    expect(toastTitles()[0]).toMatch(/^warning: Someone else changed this record a moment ago/);
    expect(queryClient.getQueryState(orderKeys.order('ord-1'))?.isInvalidated).toBe(true);
    expect(drawn.changedOrders).toEqual([]);
    expect(drawn.openDialog()).toEqual({ kind: 'editItem', itemId: 'item-naan' });
  });

  it('"Remove item" opens the cancel-item dialog for it', async () => {
    const drawn = await drawDialogs({ kind: 'editItem', itemId: 'item-naan' });
    fireEvent.click(button('Remove item'));
    expect(drawn.openDialog()).toEqual({ kind: 'cancelItem', itemId: 'item-naan' });
    expect(await screen.findByRole('dialog', { name: 'Cancel Butter Naan?' })).toBeTruthy();
    expect(screen.getByText('This item has not gone to the kitchen yet.')).toBeTruthy();
  });
});

describe('the cancel-item dialog', () => {
  const slipOrder = () =>
    tableOrder({
      version: 6,
      kots: [
        { id: 'kot-1', kotNumber: 7, status: 'QUEUED' },
        { id: 'kot-slip', kotNumber: 8, status: 'QUEUED' },
      ],
    });

  it('asks a manager first for a sent item, cancels how many were chosen, and prints the slip here', async () => {
    const drawn = await drawDialogs(
      { kind: 'cancelItem', itemId: 'item-dal' },
      {
        printMode: 'BROWSER',
        permissions: [],
        routes: { 'POST /orders/ord-1/items/item-dal/cancel': { body: slipOrder() }, 'GET /print-jobs': { body: [] } },
      },
    );
    const dialog = screen.getByRole('dialog', { name: 'Cancel Dal Makhani?' });
    expect(dialog.textContent).toContain('The KOT is already printed, so the kitchen gets a cancellation slip.');
    expect(screen.getByText('of 3')).toBeTruthy();
    expect((screen.getByLabelText('How many?') as HTMLInputElement).value).toBe('3');
    expect(button('How many?: more').disabled).toBe(true);
    fireEvent.click(button('How many?: less'));
    fireEvent.click(button('Out of stock'));
    await act(async () => fireEvent.click(button('Cancel item')));

    await waitFor(() => expect(pendingApproval()).toBeDefined());
    expect(pendingApproval()).toEqual({
      action: 'CANCEL_KOT',
      entityType: 'ORDER_ITEM',
      entityId: 'item-dal',
      maxValue: 2,
      summary: 'Cancel 2 × Dal Makhani on Table T4: Out of stock',
      preApprove: true,
    });
    expect(callsTo('POST /orders/ord-1/items/item-dal/cancel')).toHaveLength(0);
    act(() => closeApprovalDialog('manager-token'));

    await waitFor(() => expect(callsTo('GET /print-jobs')).toHaveLength(1));
    expect(bodies(callsTo('POST /orders/ord-1/items/item-dal/cancel'))).toEqual([
      { reason: 'Out of stock', approvalToken: 'manager-token', quantity: 2 },
    ]);
    expect(drawn.changedOrders.map((order) => order.version)).toEqual([6]);
    expect(toastTitles()).toEqual(['success: Dal Makhani cancelled']);
    expect(drawn.openDialog()).toBeNull();
  });

  it('with the right, cancels the whole item without asking; the service may still ask', async () => {
    let asked = false;
    const drawn = await drawDialogs(
      { kind: 'cancelItem', itemId: 'item-dal' },
      {
        permissions: ['CAN_CANCEL_KOT'],
        routes: {
          'POST /orders/ord-1/items/item-dal/cancel': ({ body }) => {
            if ((body as { approvalToken?: string }).approvalToken) return { body: slipOrder() };
            asked = true;
            return refusal(403, 'APPROVAL_REQUIRED', 'A manager must approve this');
          },
          'GET /print-jobs': { body: [] },
        },
      },
    );
    fireEvent.click(button('Guest changed mind'));
    await act(async () => fireEvent.click(button('Cancel item')));
    await waitFor(() => expect(pendingApproval()).toBeDefined());
    expect(asked).toBe(true);
    expect(pendingApproval()?.preApprove).toBe(false);
    act(() => closeApprovalDialog('manager-token'));
    await waitFor(() => expect(drawn.changedOrders).toHaveLength(1));
    expect(bodies(callsTo('POST /orders/ord-1/items/item-dal/cancel'))).toEqual([
      { reason: 'Guest changed mind' },
      { reason: 'Guest changed mind', approvalToken: 'manager-token' },
    ]);
    // This counter does not print through its print dialog.
    expect(callsTo('GET /print-jobs')).toHaveLength(0);
  });

  it('an unsent item needs no manager and no slip, and has no stepper for a single one', async () => {
    const order = tableOrder({ items: [orderItem('item-naan', { itemNameSnapshot: 'Butter Naan', kotId: null, courseStatus: 'PENDING' })] });
    const drawn = await drawDialogs(
      { kind: 'cancelItem', itemId: 'item-naan' },
      { order, printMode: 'BROWSER', permissions: [], routes: { 'POST /orders/ord-1/items/item-naan/cancel': answered() } },
    );
    expect(screen.queryByLabelText('How many?')).toBeNull();
    fireEvent.click(button('Wrong item punched'));
    await act(async () => fireEvent.click(button('Cancel item')));
    await waitFor(() => expect(drawn.changedOrders).toHaveLength(1));
    expect(pendingApproval()).toBeUndefined();
    expect(bodies(callsTo('POST /orders/ord-1/items/item-naan/cancel'))).toEqual([{ reason: 'Wrong item punched' }]);
    expect(callsTo('GET /print-jobs')).toHaveLength(0);
  });

  it('a manager who does not approve: nothing is sent and the dialog stays', async () => {
    const drawn = await drawDialogs({ kind: 'cancelItem', itemId: 'item-dal' }, { permissions: [] });
    fireEvent.click(button('Delay in kitchen'));
    await act(async () => fireEvent.click(button('Cancel item')));
    await waitFor(() => expect(pendingApproval()).toBeDefined());
    act(() => closeApprovalDialog(null));
    await waitFor(() => expect(button('Cancel item').getAttribute('aria-busy')).toBe('false'));
    expect(callsTo('POST /orders/ord-1/items/item-dal/cancel')).toHaveLength(0);
    expect(toastTitles()).toEqual([]);
    expect(drawn.openDialog()).toEqual({ kind: 'cancelItem', itemId: 'item-dal' });
  });

  it('a refusal is shown with its reference and the dialog stays', async () => {
    const drawn = await drawDialogs(
      { kind: 'cancelItem', itemId: 'item-dal' },
      {
        permissions: ['CAN_CANCEL_KOT'],
        routes: {
          'POST /orders/ord-1/items/item-dal/cancel': refusal(422, 'VALIDATION_FAILED', 'This item is on a bill. Void the bill first, then cancel the item.'),
        },
      },
    );
    fireEvent.change(screen.getByLabelText('Reason'), { target: { value: 'Guest left early' } });
    await act(async () => fireEvent.click(button('Cancel item')));
    await waitFor(() => expect(toastTitles()).toEqual(['error: This item is on a bill. Void the bill first, then cancel the item.']));
    expect(drawn.changedOrders).toEqual([]);
    expect(drawn.openDialog()).toEqual({ kind: 'cancelItem', itemId: 'item-dal' });
  });

  it('closes when the item is no longer on the order', async () => {
    const drawn = await drawDialogs({ kind: 'cancelItem', itemId: 'item-moved-away' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(drawn.openDialog()).toBeNull();
  });
});
