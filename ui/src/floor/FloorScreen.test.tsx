// @vitest-environment jsdom
import { act, fireEvent, renderHook, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useSettlementRequest } from '../cash/settle/settlementRequest';
import { queryClient } from '../cloud/cache';
import { applyEventEffect } from '../cloud/live/eventEffects';
import { parseLiveFrame } from '../cloud/live/liveMessage';
import { cartDraftStore } from '../orders/cart/cartDraftStore';
import type { StoredCartDraft } from '../orders/cart/cartDrafts';
import { liveOrder, running, snapshot, table, zone } from './floorFixture';
import { FloorScreen } from './FloorScreen';
import { callsTo, drawWithCloud, floorRoute, floorTests, order, toastTitles } from './floorScreenFixture';
import { PERMISSION_SETTLE, PERMISSION_TRANSFER } from './tableActions';
import type { StandInRoutes } from '../cloud/testing/cloudStandIn';

floorTests();

const zones = [zone('z1', 1, { name: 'Hall' }), zone('z2', 2, { name: 'Terrace' }), zone('z3', 3, { name: 'Old wing', isActive: false })];
const floor = snapshot(
  [
    table('T10'),
    running('T2'),
    table('T1', { status: 'DIRTY' }),
    table('T3', { status: 'DIRTY', liveOrder: liveOrder({ orderId: 'o-T3', status: 'SETTLED' }) }),
    table('P1', { zoneId: 'z2', status: 'BILLED', liveOrder: liveOrder({ orderId: 'o-P1', status: 'BILLED' }) }),
    table('X1', { zoneId: 'z3', status: 'RUNNING' }),
  ],
  zones,
);

const everyRight = () => true;
const printNewBills = vi.fn(async () => {});

async function drawFloor(routes: StandInRoutes = floorRoute(floor), hasPermission: (code: string) => boolean = everyRight) {
  printNewBills.mockClear();
  const view = await drawWithCloud(<FloorScreen hasPermission={hasPermission} ports={{ printNewBills }} />, routes);
  return view;
}

const tile = (code: string) => screen.getByRole('button', { name: new RegExp(`^Table ${code},`) });
const path = () => screen.findByLabelText('Path').then((output) => output.textContent);
const liveEvent = (type: string, payload: unknown) =>
  act(() => applyEventEffect(parseLiveFrame(JSON.stringify({ type, payload }))!, { queryClient, outlet: {} as never }));

describe('the plan', () => {
  it('shows active zones with headings and counts, tables in natural order, inactive zones nowhere', async () => {
    await drawFloor();
    const hall = await screen.findByRole('region', { name: 'Hall' });
    expect(within(hall).getByRole('heading').textContent).toBe('Hall3 of 4 in use');
    expect(within(hall).getAllByRole('button').filter((b) => b.getAttribute('aria-label')?.startsWith('Table ')).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Table T1, Paid · Clear, 4 seats',
      'Table T2, Running, 3 guests, ₹1,235',
      'Table T3, Paid · Clear, 3 guests, ₹1,235',
      'Table T10, Vacant, 4 seats',
    ]);
    expect(screen.queryByRole('region', { name: 'Old wing' })).toBeNull();
    expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['All zones4/5', 'Hall3/4', 'Terrace1/1']);
    const attention = screen.getByRole('list', { name: 'Needs attention' });
    expect(within(attention).getAllByRole('listitem').map((chip) => chip.textContent)).toEqual(['1 waiting to pay', '2 to clear']);
  });

  it('filters by the chosen zone, without section headings, and its chips follow', async () => {
    await drawFloor();
    fireEvent.click(await screen.findByRole('tab', { name: /Terrace/ }));
    expect(screen.queryByRole('region', { name: 'Hall' })).toBeNull();
    expect(within(screen.getByRole('region', { name: 'Terrace' })).queryByRole('heading')).toBeNull();
    expect(within(screen.getByRole('list', { name: 'Needs attention' })).getAllByRole('listitem').map((c) => c.textContent)).toEqual([
      '1 waiting to pay',
    ]);
  });

  it('shows the unsent lines typed at this counter, also on a table without an order', async () => {
    cartDraftStore().setState({ drafts: { 'table:t-T10': { lines: [{}, {}] } as unknown as StoredCartDraft } });
    await drawFloor();
    await screen.findByRole('region', { name: 'Hall' });
    expect(tile('T10').getAttribute('aria-label')).toBe('Table T10, Vacant, 4 seats, 2 items not sent');
    expect(within(tile('T10')).getByText('2 unsent')).toBeTruthy();
    cartDraftStore().setState({ drafts: {} });
  });

  it('takes a live table change into its tile without reloading, and adds a table it did not know', async () => {
    await drawFloor();
    await screen.findByRole('region', { name: 'Hall' });
    liveEvent('table.updated', table('T10', { status: 'SEATED', liveOrder: liveOrder({ orderId: 'o-T10', pax: 2, grandTotal: 0 }) }));
    await waitFor(() => expect(tile('T10').getAttribute('aria-label')).toBe('Table T10, Seated, 2 guests, ₹0'));
    liveEvent('table.updated', table('T4'));
    await waitFor(() => expect(tile('T4')).toBeTruthy());
    expect(callsTo('GET', '/floor')).toHaveLength(1);
  });

  it('offers Quick Bill when no active zone has a table', async () => {
    await drawFloor(floorRoute(snapshot([table('X1', { zoneId: 'z3' })], zones)));
    expect(await screen.findByText('No tables yet')).toBeTruthy();
    expect(screen.getByText('Tables are added in Admin → Floor and show here right away. Until then, bill guests with Quick Bill.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Open Quick Bill' }));
    expect(await path()).toBe('/quick');
  });

  it('shows placeholders while loading and the error panel when the floor cannot be loaded', async () => {
    await drawFloor({ 'GET /floor': { status: 403, body: { error: { code: 'FORBIDDEN', message: 'Not allowed here' } } } });
    expect(screen.getByRole('status', { name: 'Loading the floor' }).children).toHaveLength(18);
    expect(await screen.findByText('Not allowed here')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Try again' })).toBeTruthy();
  });
});

describe('tapping a table', () => {
  it('marks a cleared table without an order clean at once', async () => {
    await drawFloor({
      ...floorRoute(floor),
      'POST /floor/tables/t-T1/clean': { body: table('T1') },
    });
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.click(tile('T1'));
    await waitFor(() => expect(tile('T1').getAttribute('aria-label')).toBe('Table T1, Vacant, 4 seats'));
    expect(toastTitles()).toContain('T1 is ready for guests');
  });

  it('reloads the floor when someone else changed the table first', async () => {
    await drawFloor({
      ...floorRoute(floor),
      'POST /floor/tables/t-T1/clean': { status: 409, body: { error: { code: 'STALE_VERSION', message: 'stale' } } },
    });
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.click(tile('T1'));
    await waitFor(() => expect(callsTo('GET', '/floor')).toHaveLength(2));
    expect(toastTitles()).toContain(
      'Someone else changed this record a moment ago. The latest version has been loaded — please try again.',
    );
  });

  it.each([
    ['a running table', 'T2', '/billing/table/t-T2'],
    ['a dirty table whose order is still open', 'T3', '/billing/table/t-T3'],
    ['a free table', 'T10', '/billing/table/t-T10'],
  ])('opens %s', async (_, code, opened) => {
    await drawFloor();
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.click(tile(code));
    expect(await path()).toBe(opened);
    expect(callsTo('POST', '/floor/tables/t-T3/clean')).toHaveLength(0);
  });
});

describe('the bill button', () => {
  it('prints the bill of a running table and hands the order before and after to the printing', async () => {
    const before = order('o-T2');
    const billed = order('o-T2', { status: 'BILLED', invoices: [{ id: 'inv-1' } as never] });
    await drawFloor({ ...floorRoute(floor), 'GET /orders/o-T2': { body: before }, 'POST /orders/o-T2/bill': { body: billed } });
    fireEvent.click(await screen.findByRole('button', { name: 'Print the bill for table T2' }));
    await waitFor(() => expect(toastTitles()).toContain('Bill printed for table T2'));
    expect(callsTo('POST', '/orders/o-T2/bill').map((call) => call.body)).toEqual([{ split: { mode: 'FULL' }, print: true }]);
    expect(printNewBills).toHaveBeenCalledWith(before, billed);
    await waitFor(() => expect(callsTo('GET', '/floor')).toHaveLength(2));
  });

  it('takes the payment of a billed table instead, returning to the floor', async () => {
    const settlement = renderHook(() => useSettlementRequest());
    await drawFloor();
    fireEvent.click(await screen.findByRole('button', { name: 'Take payment for table P1' }));
    expect(settlement.result.current).toEqual({ orderId: 'o-P1', returnTo: '/floor', focusSplit: false });
    expect(callsTo('POST', '/orders/o-P1/bill')).toHaveLength(0);
  });

  it('is not there without the right to settle', async () => {
    await drawFloor(floorRoute(floor), (code) => code === PERMISSION_TRANSFER);
    await screen.findByRole('region', { name: 'Hall' });
    expect(screen.queryByRole('button', { name: /Print the bill|Take payment/ })).toBeNull();
  });
});

describe('the table actions dialog', () => {
  const rights = (codes: string[]) => (code: string) => codes.includes(code);

  it('opens on a right-click and leads to the move dialogs', async () => {
    await drawFloor(floorRoute(floor), rights([PERMISSION_TRANSFER, PERMISSION_SETTLE]));
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.contextMenu(tile('T2'));
    const actions = screen.getByRole('dialog', { name: 'Table T2' });
    expect(within(actions).getByText('3 guests · 5 items · ₹1,235')).toBeTruthy();
    fireEvent.click(within(actions).getByRole('button', { name: 'Merge' }));
    expect(await screen.findByRole('dialog', { name: 'Merge into Table T2' })).toBeTruthy();
    expect(screen.queryByRole('dialog', { name: 'Table T2' })).toBeNull();
  });

  it.each([
    ['Settle', false],
    ['Split bill', true],
  ])('%s opens the payment window for the order', async (name, startOnSplit) => {
    const settlement = renderHook(() => useSettlementRequest());
    await drawFloor();
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.contextMenu(tile('T2'));
    fireEvent.click(screen.getByRole('button', { name }));
    expect(settlement.result.current).toEqual({ orderId: 'o-T2', returnTo: '/floor', focusSplit: startOnSplit });
  });

  it('shows the status hint for a table without an order', async () => {
    await drawFloor();
    await screen.findByRole('region', { name: 'Hall' });
    fireEvent.contextMenu(tile('T1'));
    const actions = screen.getByRole('dialog', { name: 'Table T1' });
    expect(within(actions).getByText('Settled — tap to mark clean')).toBeTruthy();
    expect((within(actions).getByRole('button', { name: 'Start order' }) as HTMLButtonElement).disabled).toBe(true);
  });
});
