// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import { closeSettlement, useSettlementRequest } from '../../cash/settle/settlementRequest';
import { createQueryClient } from '../../cloud/cache';
import { startCloudStandIn, type CloudStandIn, type StandInAnswer } from '../../cloud/testing/cloudStandIn';
import { renderStrict } from '../../components/testing/renderStrict';
import { runningOrder } from './runningOrderFixture';
import type { RunningOrder } from './runningOrderFilters';
import { RUNNING_SEARCH_LABEL, RunningOrdersScreen } from './RunningOrdersScreen';

let cloud: CloudStandIn | undefined;
afterEach(async () => {
  cleanup();
  closeSettlement();
  await cloud?.close();
  cloud = undefined;
});

function Where() {
  const location = useLocation();
  const settlement = useSettlementRequest();
  return (
    <>
      <output aria-label="path">{location.pathname}</output>
      <output aria-label="settlement">{settlement ? JSON.stringify(settlement) : ''}</output>
    </>
  );
}

async function openList(answer: StandInAnswer | (() => StandInAnswer), permissions: string[] = ['CAN_SETTLE_BILL']) {
  cloud = await startCloudStandIn({ 'GET /orders/running': answer });
  renderStrict(
    <QueryClientProvider client={createQueryClient()}>
      <MemoryRouter initialEntries={['/running']}>
        <Routes>
          <Route path="/running" element={<RunningOrdersScreen hasPermission={(code) => permissions.includes(code)} />} />
          <Route path="*" element={null} />
        </Routes>
        <Where />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const rowOf = (name: string) => screen.getByText(name).closest<HTMLElement>('[role="listitem"]')!;
const settleOf = (name: string) => within(rowOf(name)).getByRole('button', { name: 'Settle' }) as HTMLButtonElement;
const path = () => screen.getByRole('status', { name: 'path' }).textContent;
const settlement = () => screen.getByLabelText('settlement').textContent;

const tableOrder = runningOrder({ id: 'o-t5', tableId: 't-5', tableCode: 'T5', status: 'BILLED', grandTotal: 1250.5 });
const takeaway = runningOrder({ id: 'o-tk', orderType: 'TAKEAWAY', tokenNumber: 17, grandTotal: 300 });
const waitingOnline = runningOrder({
  id: 'o-sw',
  orderType: 'AGGREGATOR',
  aggregatorName: 'SWIGGY',
  customerName: 'Kiran',
  acceptanceStatus: 'PENDING',
  grandTotal: 0.25,
});

describe('running orders', () => {
  it('shows the header over the shown orders and focuses the search on arrival', async () => {
    await openList({ body: [tableOrder, takeaway, waitingOnline] });
    await screen.findByText('Table T5');
    expect(screen.getByRole('heading', { name: 'Running orders' })).toBeTruthy();
    expect(screen.getByText('3 open · ₹1,550.75')).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByRole('searchbox', { name: RUNNING_SEARCH_LABEL }));

    fireEvent.click(screen.getByRole('button', { name: 'Tables' }));
    expect(screen.getByText('1 open · ₹1,250.50')).toBeTruthy();
    expect(screen.queryByText('Token 17')).toBeNull();
  });

  it('asks for the settlement of an order with no way back, and highlights Settle on a printed bill', async () => {
    await openList({ body: [tableOrder, takeaway] });
    await screen.findByText('Table T5');
    expect(settleOf('Table T5').className).toContain('button--primary');
    expect(settleOf('Token 17').className).not.toContain('button--primary');

    fireEvent.click(settleOf('Token 17'));
    expect(JSON.parse(settlement()!)).toEqual({ orderId: 'o-tk', returnTo: null, focusSplit: false });
    expect(path()).toBe('/running');
  });

  it.each([
    { name: 'an online order waiting to be accepted', permissions: ['CAN_SETTLE_BILL'], blocked: ['Kiran'], free: ['Token 17'] },
    { name: 'a user without CAN_SETTLE_BILL', permissions: [], blocked: ['Kiran', 'Token 17'], free: [] },
  ])('cannot settle for $name', async ({ permissions, blocked, free }) => {
    await openList({ body: [takeaway, waitingOnline] }, permissions);
    await screen.findByText('Kiran');
    for (const name of blocked) expect(settleOf(name).disabled).toBe(true);
    for (const name of free) expect(settleOf(name).disabled).toBe(false);
  });

  it.each([
    ['a table order opens its table', 'Table T5', '/billing/table/t-5'],
    ['any other order opens by its id', 'Token 17', '/billing/order/o-tk'],
  ])('%s', async (_, name, expected) => {
    await openList({ body: [tableOrder, takeaway] });
    fireEvent.click(within(await waitFor(() => rowOf(name))).getByText(name));
    expect(path()).toBe(expected);
    expect(settlement()).toBe('');
  });

  it('says there is nothing open, and offers a new order', async () => {
    await openList({ body: [] });
    await screen.findByText('No running orders');
    expect(screen.getByText('New orders from every counter, tablet and QR code appear here.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Start a new order' }));
    expect(path()).toBe('/');
  });

  it.each([
    ['a filter', () => fireEvent.click(screen.getByRole('button', { name: 'Unpaid bills' }))],
    ['a search', () => fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'nobody' } })],
  ])('says nothing matches %s', async (_, narrow) => {
    await openList({ body: [takeaway] });
    await screen.findByText('Token 17');
    narrow();
    expect(screen.getByText('No order matches')).toBeTruthy();
    expect(screen.getByText('Try another name, or show all orders.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Start a new order' })).toBeNull();
  });

  it('shows placeholders while loading, then the failure with "Try again", which loads again', async () => {
    let failing = true;
    await openList(() =>
      failing ? { status: 403, body: { error: { code: 'FORBIDDEN', message: 'This outlet is not yours' } } } : { body: [takeaway] },
    );
    expect(screen.getByRole('status', { name: 'Loading running orders' }).children).toHaveLength(8);
    await screen.findByText('This could not be loaded');
    expect(screen.getByText('This outlet is not yours')).toBeTruthy();
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    await screen.findByText('Token 17');
  });

  it('keeps only the rows in view in the page, however many orders are open', async () => {
    const many: RunningOrder[] = Array.from({ length: 400 }, (_, index) =>
      runningOrder({ id: `o-${index}`, orderNumber: 1000 + index, tokenNumber: index + 1, orderType: 'TAKEAWAY' }),
    );
    await openList({ body: many });
    await screen.findByText('Token 1');
    const list = screen.getByRole('list', { name: 'Running orders' });
    const viewport = list.parentElement!;
    const drawn = () => within(list).getAllByRole('listitem');
    expect(drawn().length).toBeLessThan(30);
    expect(drawn()[0]!.getAttribute('aria-setsize')).toBe('400');
    expect(list.style.height).toBe(`${400 * 80 - 8}px`);

    Object.defineProperty(viewport, 'clientHeight', { configurable: true, value: 640 });
    viewport.scrollTop = 300 * 80;
    await act(async () => fireEvent.scroll(viewport));
    expect(screen.queryByText('Token 1')).toBeNull();
    expect(screen.getByText('Token 301')).toBeTruthy();
    expect(drawn().length).toBeLessThan(30);
    expect(rowOf('Token 301').style.top).toBe(`${300 * 80}px`);
  });
});
