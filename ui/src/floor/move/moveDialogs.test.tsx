// @vitest-environment jsdom
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { queryClient } from '../../cloud/cache';
import { callsTo, drawWithCloud, floorRoute, floorTests, order, toastTitles } from '../floorScreenFixture';
import { liveOrder, running, snapshot, table } from '../floorFixture';
import type { OrderItem } from '../../cloud/records/orderRecords';
import { MergeDialog } from './MergeDialog';
import { MoveItemsDialog } from './MoveItemsDialog';
import { TransferDialog } from './TransferDialog';
import { sentOrderItem } from '../../cloud/testing/orderItemFixture';

floorTests();

const source = { orderId: 'o-T1', tableId: 't-T1', label: 'Table T1' };
const floor = snapshot([
  running('T1'),
  table('T2'),
  table('T3', { status: 'DIRTY' }),
  running('T4'),
  table('T5', { status: 'BILLED', liveOrder: liveOrder({ orderId: 'o-T5', status: 'BILLED' }) }),
  running('T6'),
]);

const button = (name: string | RegExp) => screen.getByRole('button', { name });

function item(id: string, overrides: Partial<OrderItem> = {}): OrderItem {
  return sentOrderItem({ id, menuItemId: `m-${id}`, itemNameSnapshot: `Dish ${id}`, unitPrice: 100, ...overrides });
}

describe('transfer', () => {
  it('moves the order to the one free table chosen, tells the cashier and hands the order back', async () => {
    const moved = order('o-T1', { tableId: 't-T2', tableCode: 'T2', version: 2 });
    const onDone = vi.fn();
    const onClose = vi.fn();
    const { cloud } = await drawWithCloud(<TransferDialog source={source} onClose={onClose} onDone={onDone} />, {
      ...floorRoute(floor),
      'POST /orders/o-T1/transfer': { body: moved },
    });
    expect(screen.getByRole('dialog', { name: 'Transfer Table T1' })).toBeTruthy();
    expect(screen.getByText('Choose a free table. The whole order moves there.')).toBeTruthy();
    const picker = await screen.findByRole('group', { name: 'Free tables' });
    expect(within(picker).getAllByRole('button').map((b) => b.textContent)).toEqual(['T24 seats']);
    expect((button('Choose a table') as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(within(picker).getByRole('button', { name: /T2/ }));
    fireEvent.click(button('Move to T2'));

    await waitFor(() => expect(onDone).toHaveBeenCalledWith(moved));
    expect(onClose).toHaveBeenCalled();
    expect(callsTo('POST', '/orders/o-T1/transfer').map((call) => call.body)).toEqual([{ toTableId: 't-T2' }]);
    expect(toastTitles()).toContain('Table T1 moved to T2');
    expect(queryClient.getQueryData(['order', 'o-T1'])).toEqual(moved);
    void cloud;
  });

  it('says when no table is free', async () => {
    await drawWithCloud(<TransferDialog source={source} onClose={() => {}} />, floorRoute(snapshot([running('T1'), running('T2')])));
    expect(await screen.findByText('No free table right now.')).toBeTruthy();
  });

  it('stays open on a stale version, says so and reloads the floor', async () => {
    const onClose = vi.fn();
    await drawWithCloud(<TransferDialog source={source} onClose={onClose} />, {
      ...floorRoute(floor),
      'POST /orders/o-T1/transfer': { status: 409, body: { error: { code: 'STALE_VERSION', message: 'stale' } } },
    });
    fireEvent.click(await screen.findByRole('button', { name: /T2/ }));
    fireEvent.click(button('Move to T2'));
    await waitFor(() => expect(toastTitles()).toContain(
      'Someone else changed this record a moment ago. The latest version has been loaded — please try again.',
    ));
    await waitFor(() => expect(callsTo('GET', '/floor').length).toBe(2));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog', { name: 'Transfer Table T1' })).toBeTruthy();
  });
});

describe('merge', () => {
  it('merges the running tables in the order they were chosen', async () => {
    const onDone = vi.fn();
    await drawWithCloud(<MergeDialog source={source} onClose={() => {}} onDone={onDone} />, {
      ...floorRoute(floor),
      'POST /orders/o-T1/merge': { body: order('o-T1', { tableCode: 'T1' }) },
    });
    const picker = await screen.findByRole('group', { name: 'Running tables' });
    expect(within(picker).getAllByRole('button').map((b) => b.textContent?.slice(0, 2))).toEqual(['T4', 'T6']);
    expect((button('Choose tables') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(within(picker).getByRole('button', { name: /T6/ }));
    expect(button('Merge 1 table')).toBeTruthy();
    fireEvent.click(within(picker).getByRole('button', { name: /T4/ }));
    fireEvent.click(button('Merge 2 tables'));

    await waitFor(() => expect(onDone).toHaveBeenCalled());
    expect(callsTo('POST', '/orders/o-T1/merge').map((call) => call.body)).toEqual([{ sourceOrderIds: ['o-T6', 'o-T4'] }]);
    expect(toastTitles()).toContain('T6, T4 merged into Table T1');
  });
});

describe('move items', () => {
  const fullOrder = order('o-T1', {
    items: [
      item('a', { quantity: 2, lineTotal: 440, itemNameSnapshot: 'Paneer Tikka', variantNameSnapshot: 'Full' }),
      item('b', { invoiceId: 'inv-1' }),
      item('c', { status: 'CANCELLED' }),
      item('d', { quantity: 0.5, lineTotal: 125.5, itemNameSnapshot: 'Dal' }),
    ],
  });

  it('moves the ticked unbilled items to a free or running table', async () => {
    await drawWithCloud(<MoveItemsDialog source={source} onClose={() => {}} />, {
      ...floorRoute(floor),
      'GET /orders/o-T1': { body: fullOrder },
      'POST /orders/o-T1/move-items': { body: order('o-T1') },
    });
    const items = await screen.findAllByRole('checkbox');
    expect(items.map((box) => box.closest('label')?.textContent)).toEqual(['2 ×Paneer Tikka (Full)₹440.00', '0.5 ×Dal₹125.50']);
    const picker = await screen.findByRole('group', { name: 'Tables to move to' });
    expect(within(picker).getAllByRole('button').map((b) => b.textContent?.slice(0, 2))).toEqual(['T2', 'T4', 'T6']);
    expect((button('Choose items and a table') as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(items[1]!);
    fireEvent.click(within(picker).getByRole('button', { name: /T4/ }));
    fireEvent.click(button('Move 1 to T4'));

    await waitFor(() => expect(toastTitles()).toContain('1 item moved to T4'));
    expect(callsTo('POST', '/orders/o-T1/move-items').map((call) => call.body)).toEqual([{ itemIds: ['d'], toTableId: 't-T4' }]);
  });

  it('says when every item is already on a bill, and offers a retry when the order does not load', async () => {
    const { cloud } = await drawWithCloud(<MoveItemsDialog source={source} onClose={() => {}} />, {
      ...floorRoute(floor),
      'GET /orders/o-T1': { status: 404, body: { error: { code: 'NOT_FOUND', message: 'No such order' } } },
    });
    expect(await screen.findByText('No such order')).toBeTruthy();
    cloud.answer({ 'GET /orders/o-T1': { body: order('o-T1', { items: [item('b', { invoiceId: 'inv-1' })] }) } });
    fireEvent.click(button('Try again'));
    expect(await screen.findByText('Every item is already on a bill.')).toBeTruthy();
  });
});
