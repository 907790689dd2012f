// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { forgetAllGuides } from '../components/guides/guideStorage';
import { closeApprovalDialog, useApprovalDialogStore } from '../cash/approvals/approvalDialogStore';
import type { StandInRoutes } from '../cloud/testing/cloudStandIn';
import type { Order, OrderItem } from '../cloud/records/orderRecords';
import type { CartDraftStart } from '../cloud/records/orderRules';
import { quickDraftStart, tableDraftStart } from '../orders/cart/cartDrafts';
import { cartDraftStore } from '../orders/cart/cartDraftStore';
import { plainDal } from '../orders/cart/cartFixtures';
import { TABLE_TAKEN_MESSAGE } from '../orders/editor/sendFailure';
import { STALE_VERSION_MESSAGE } from '../cloud/errors';
import { closeSettlement, currentSettlementRequest } from '../cash/settle/settlementRequest';
import { DEMO_OUTLET_ID, shellTests, type ShellFixtureOptions } from '../shell/testing/shellFixture';
import { queryClient } from '../cloud/cache';
import { outletKeys } from '../cloud/outlet/outletData';
import type { OutletData } from '../cloud/outlet/outletRecords';
import { billingScreens } from './billingScreens';

const { shell, cloud } = shellTests();

afterEach(() => {
  cartDraftStore().setState({ drafts: {} });
  closeSettlement();
});

const dosa = { ...plainDal, menuItemId: 'dosa' };

function item(overrides: Partial<OrderItem> = {}): OrderItem {
  return {
    id: 'it-1',
    version: 1,
    menuItemId: 'dosa',
    itemNameSnapshot: 'Dosa',
    quantity: 1,
    unitPrice: 80,
    modifiersTotal: 0,
    lineTotal: 80,
    courseNumber: 1,
    courseStatus: 'FIRED',
    status: 'ACTIVE',
    kotId: 'k-1',
    ...overrides,
  };
}

function order(overrides: Partial<Order> = {}): Order {
  return {
    id: 'o-1',
    version: 3,
    orderNumber: 41,
    orderType: 'TAKEAWAY',
    status: 'KOT_FIRED',
    items: [item()],
    kots: [{ id: 'k-1', kotNumber: 7, status: 'QUEUED' }],
    invoices: [],
    grandTotal: 80,
    ...overrides,
  };
}

// A cart under the key with dishes in it, as the menu panel would leave it.
function cartWith(key: string, start: CartDraftStart, lines = [dosa]) {
  const store = cartDraftStore().getState();
  const draft = store.ensureDraft(key, start);
  lines.forEach((line) => store.addLine(key, line));
  return draft;
}

const draftLines = (key: string) => cartDraftStore().getState().drafts[key]?.lines ?? [];

async function billing(path: string, routes: StandInRoutes, options: Partial<ShellFixtureOptions> = {}) {
  const view = await shell({
    path,
    screens: billingScreens,
    outlet: { printMode: 'AGENT' },
    cloud: { 'GET /floor': { body: { zones: [], tables: [] } }, 'GET /orders/running': { body: [] }, ...routes },
    ...options,
  });
  await screen.findByRole('region', { name: 'Order' });
  return view;
}

const callsTo = (route: string) =>
  cloud().requests.filter((call) => `${call.method} ${call.path.split('?')[0]}` === route);

// The outlet's settings changed, as a reload of the outlet data brings them.
function withSettings(settings: Record<string, unknown>) {
  queryClient.setQueryData<OutletData>(outletKeys.data(DEMO_OUTLET_ID), (data) =>
    data ? { ...data, outlet: { ...data.outlet, settings: { ...data.outlet.settings, ...settings } } } : data,
  );
}

const press = (key: string) => fireEvent.keyDown(window, { key });

async function approvalAsked() {
  await waitFor(() => expect(useApprovalDialogStore.getState().pending).not.toBeNull());
  return useApprovalDialogStore.getState().pending!.request;
}

describe('KOT', () => {
  it.each([
    { lines: [dosa], toast: 'KOT sent · 1 item' },
    { lines: [dosa, { ...dosa, notes: 'less oil' }], toast: 'KOT sent · 2 items' },
  ])('a new quick cart becomes an order: $toast', async ({ lines, toast }) => {
    const draft = cartWith('quick', quickDraftStart([]), lines);
    await billing('/quick', { 'POST /orders': { body: order({ id: draft.newOrderId }) } });
    press('F2');
    expect(await screen.findByText(toast)).toBeTruthy();
    const body = callsTo('POST /orders')[0]?.body as { id: string; orderType: string; items: unknown[]; fireKot: boolean };
    expect(body).toMatchObject({ id: draft.newOrderId, orderType: 'TAKEAWAY', fireKot: true });
    expect(body.items).toHaveLength(lines.length);
    expect(cartDraftStore().getState().drafts['quick']).toBeUndefined();
  });

  it('F2 pressed three times fast sends one order', async () => {
    const draft = cartWith('quick', quickDraftStart([]));
    await billing('/quick', { 'POST /orders': { body: order({ id: draft.newOrderId }) } });
    press('F2');
    press('F2');
    press('F2');
    await screen.findByText('KOT sent · 1 item');
    expect(callsTo('POST /orders')).toHaveLength(1);
    expect(callsTo('POST /orders/o-1/items')).toHaveLength(0);
  });

  it('says there is nothing new when only held items remain, and the fire icon sends their course', async () => {
    const held = order({ items: [item({ courseStatus: 'HELD', courseNumber: 2, kotId: null })] });
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: held },
      'POST /orders/o-1/kots': { body: order() },
    });
    await within(screen.getByRole('region', { name: 'Order' })).findByText('Dosa');
    press('F2');
    expect(await screen.findByText('Nothing new to send to the kitchen')).toBeTruthy();
    expect(callsTo('POST /orders/o-1/kots')).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'Fire this course' }));
    expect(await screen.findByText('Main sent to the kitchen')).toBeTruthy();
    expect(callsTo('POST /orders/o-1/kots')[0]?.body).toMatchObject({ courseNumber: 2 });
  });

  it('a rejected KOT leaves the cart as it was, so KOT again retries', async () => {
    cartWith('order:o-1', {});
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: order() },
      'POST /orders/o-1/items': { status: 422, body: { error: { code: 'VALIDATION_FAILED', message: 'Dosa is out of stock' } } },
    });
    press('F2');
    expect(await screen.findByText('Dosa is out of stock')).toBeTruthy();
    expect(draftLines('order:o-1')).toHaveLength(1);
  });

  it('another terminal opening the table first loads its order and keeps the cart', async () => {
    cartWith('table:t-1', tableDraftStart({ id: 't-1', capacity: 2 }));
    await billing('/billing/table/t-1', {
      'POST /orders': {
        status: 409,
        body: { error: { code: 'CONFLICT', message: 'Table is busy', details: { orderId: 'o-other' } } },
      },
    });
    const taken = { id: 't-1', tableCode: 'T1', capacity: 4, liveOrder: { orderId: 'o-other', status: 'KOT_FIRED' } };
    cloud().answer({
      'GET /floor': { body: { zones: [], tables: [taken] } },
      'GET /orders/o-other': { body: order({ id: 'o-other', orderNumber: 77, orderType: 'DINE_IN', tableId: 't-1' }) },
    });
    press('F2');
    expect(await screen.findByText(TABLE_TAKEN_MESSAGE)).toBeTruthy();
    expect(await screen.findByText('Dine-In · Order #77 · KOT Sent', {}, { timeout: 4000 })).toBeTruthy();
    expect(draftLines('table:t-1')).toHaveLength(1);
  });

  it('after a lost answer and a changed cart, takes the order made earlier and sends only the new lines', async () => {
    const draft = cartWith('quick', quickDraftStart([]), [dosa, { ...dosa, notes: 'crisp' }]);
    const [first, second] = draftLines('quick');
    const made = order({ id: draft.newOrderId, items: [item({ id: first!.key })] });
    await billing('/quick', {
      'POST /orders': {
        status: 409,
        body: { error: { code: 'IDEMPOTENCY_CONFLICT', message: 'This order id was used with other contents' } },
      },
      [`GET /orders/${draft.newOrderId}`]: { body: made },
      [`POST /orders/${draft.newOrderId}/items`]: { body: { ...made, items: [item({ id: first!.key }), item({ id: 'x' })] } },
    });
    press('F2');
    // The first line went with the lost send: only the new one counts.
    expect(await screen.findByText('KOT sent · 1 item')).toBeTruthy();
    const more = callsTo(`POST /orders/${draft.newOrderId}/items`);
    expect(more).toHaveLength(1);
    expect((more[0]?.body as { items: { menuItemId: string; specialInstructions: string | null }[] }).items).toEqual([
      expect.objectContaining({ menuItemId: 'dosa', specialInstructions: second!.notes }),
    ]);
    expect(cartDraftStore().getState().drafts['quick']).toBeUndefined();
    expect(draftLines(`order:${draft.newOrderId}`)).toHaveLength(0);
  });
});

describe('Bill', () => {
  it('on a brand-new cart creates the order, fires its KOT and prints the bill in one press', async () => {
    const draft = cartWith('quick', quickDraftStart([]));
    const created = order({ id: draft.newOrderId });
    await billing('/quick', {
      'POST /orders': { body: created },
      [`POST /orders/${draft.newOrderId}/bill`]: { body: { ...created, status: 'BILLED' } },
    });
    press('F4');
    expect(await screen.findByText('Bill printed')).toBeTruthy();
    expect(callsTo('POST /orders')[0]?.body).toMatchObject({ fireKot: true });
    expect(callsTo(`POST /orders/${draft.newOrderId}/bill`)[0]?.body).toEqual({ split: { mode: 'FULL' }, print: true });
  });

  it('with everything billed and the bill open, reprints it with the reprint approval', async () => {
    const invoice = {
      id: 'inv-1', invoiceNumber: 'B-12', status: 'OPEN', subtotal: 80, discountAmount: 0, serviceCharge: 0,
      packagingCharge: 0, deliveryCharge: 0, taxBreakdown: { cgst: 0, sgst: 0, vat: 0, cess: 0 }, roundOff: 0,
      grandTotal: 80, totalTax: 0, balanceDue: 80, printedCount: 1,
    };
    const billed = order({ status: 'BILLED', items: [item({ invoiceId: 'inv-1' })], invoices: [invoice] as Order['invoices'] });
    await billing('/billing/order/o-1', { 'GET /orders/o-1': { body: billed }, 'POST /invoices/inv-1/reprint': {} });
    await screen.findByRole('button', { name: /Reprint bill/ });
    press('F4');
    expect(await approvalAsked()).toMatchObject({
      action: 'REPRINT_BILL', entityType: 'INVOICE', entityId: 'inv-1', summary: 'Reprint bill B-12', preApprove: true,
    });
    act(() => closeApprovalDialog('tok-manager'));
    expect(await screen.findByText('Duplicate bill sent to the printer')).toBeTruthy();
    expect(callsTo('POST /invoices/inv-1/reprint')[0]?.body).toEqual({ approvalToken: 'tok-manager' });
    expect(callsTo('POST /orders/o-1/bill')).toHaveLength(0);
  });
});

describe('header changes', () => {
  it('a flat discount on a new order is asked for as the percent it takes', async () => {
    const draft = cartWith('quick', quickDraftStart([]));
    cartDraftStore().getState().patchHeader('quick', { discount: { kind: 'FLAT', value: 50, reason: 'Regular guest' } });
    const created = order({ id: draft.newOrderId, tokenNumber: 9, items: [item({ unitPrice: 333.33, lineTotal: 333.33 })] });
    let patches = 0;
    await billing('/quick', {
      'POST /orders': { body: created },
      [`PATCH /orders/${draft.newOrderId}`]: () =>
        patches++ === 0
          ? { status: 403, body: { error: { code: 'APPROVAL_REQUIRED', message: 'Needs a manager' } } }
          : { body: { ...created, version: 4 } },
    });
    press('F2');
    expect(await approvalAsked()).toMatchObject({
      action: 'DISCOUNT_OVER_CAP', maxValue: 15.01, summary: 'Discount of ₹50 on Token 9 (Regular guest)',
    });
    act(() => closeApprovalDialog('tok-d'));
    expect(await screen.findByText('KOT sent · 1 item · Token 9')).toBeTruthy();
    expect(callsTo(`PATCH /orders/${draft.newOrderId}`)[1]?.body).toEqual({
      version: 3, discount: { kind: 'FLAT', value: 50, reason: 'Regular guest' }, approvalToken: 'tok-d',
    });
  });

  it('guests changed quickly from 2 to 5 send one change with the last number', async () => {
    const dineIn = order({ orderType: 'DINE_IN', pax: 2, tableId: 't-1', tableCode: 'T1' });
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: dineIn },
      'PATCH /orders/o-1': { body: { ...dineIn, pax: 5, version: 4 } },
    });
    const more = await screen.findByRole('button', { name: 'One guest more' });
    fireEvent.click(more);
    fireEvent.click(more);
    fireEvent.click(more);
    await waitFor(() => expect(callsTo('PATCH /orders/o-1')).toHaveLength(1), { timeout: 4000 });
    expect(callsTo('PATCH /orders/o-1')[0]?.body).toEqual({ version: 3, pax: 5 });
  });
});

describe('routes', () => {
  it('a table missing from the menu says so', async () => {
    await shell({ path: '/billing/table/t-gone', screens: billingScreens, cloud: { 'GET /floor': { body: { zones: [], tables: [] } } } });
    expect(await screen.findByText('This table no longer exists')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Back to the floor' }));
    await waitFor(() => expect(window.location.pathname).toBe('/floor'));
  });

  it('an order that cannot be loaded offers "Try again"', async () => {
    let loads = 0;
    await shell({
      path: '/billing/order/o-1',
      screens: billingScreens,
      cloud: {
        'GET /orders/o-1': () =>
          loads++ === 0 ? { status: 404, body: { error: { code: 'NOT_FOUND', message: 'Order not found' } } } : { body: order() },
      },
    });
    expect(await screen.findByText('Order not found')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(await screen.findByText('Order #41')).toBeTruthy();
  });

  it('a table screen starts its cart with the table and guests', async () => {
    await billing('/billing/table/t-1', {});
    await waitFor(() => expect(cartDraftStore().getState().drafts['table:t-1']).toMatchObject({ orderType: 'DINE_IN', tableId: 't-1', pax: 2 }));
    expect(screen.getByRole('heading', { name: 'Table T1' })).toBeTruthy();
  });
});

describe('approvals and answers of the cloud', () => {
  it('no-charge lines go with a manager approval asked before the send', async () => {
    const draft = cartWith('quick', quickDraftStart([]), [{ ...dosa, quantity: 2, isNc: true, ncReason: 'Owner guest' }]);
    await billing('/quick', { 'POST /orders': { body: order({ id: draft.newOrderId }) } });
    press('F2');
    expect(await approvalAsked()).toMatchObject({
      action: 'NC_KOT', entityType: 'ORDER', summary: 'No-charge on New order: 2 × Dosa', preApprove: true,
    });
    expect(callsTo('POST /orders')).toHaveLength(0);
    act(() => closeApprovalDialog('tok-nc'));
    expect(await screen.findByText('KOT sent · 1 item')).toBeTruthy();
    expect(callsTo('POST /orders')[0]?.body).toMatchObject({ approvalToken: 'tok-nc' });
  });

  it('a change after the bill was printed asks for that approval and says when the bill was cancelled', async () => {
    const billed = order({ status: 'BILLED', orderType: 'DINE_IN', pax: 2, tableId: 't-1', tableCode: 'T1' });
    let patches = 0;
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: billed },
      'PATCH /orders/o-1': () =>
        patches++ === 0
          ? { status: 403, body: { error: { code: 'APPROVAL_REQUIRED', message: 'Needs a manager' } } }
          : { body: { ...billed, status: 'SERVED', pax: 3, version: 4 } },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'One guest more' }));
    expect(await approvalAsked()).toMatchObject({
      action: 'EDIT_PRINTED_BILL', summary: 'Change Table T1 after the bill was printed',
    });
    act(() => closeApprovalDialog('tok-edit'));
    expect(await screen.findByText('The printed bill was cancelled. Print a new one when the order is ready.')).toBeTruthy();
    expect(callsTo('PATCH /orders/o-1')[1]?.body).toEqual({ version: 3, pax: 3, approvalToken: 'tok-edit' });
  });

  it('a stale order reloads and asks to repeat the change', async () => {
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: order({ orderType: 'DINE_IN', pax: 2 }) },
      'PATCH /orders/o-1': { status: 409, body: { error: { code: 'STALE_VERSION', message: 'Stale' } } },
    });
    fireEvent.click(await screen.findByRole('button', { name: 'One guest more' }));
    expect(await screen.findByText(STALE_VERSION_MESSAGE, {}, { timeout: 4000 })).toBeTruthy();
    await waitFor(() => expect(callsTo('GET /orders/o-1')).toHaveLength(2));
  });

  it('Settle sends the cart, then opens the settlement for the order with the way back', async () => {
    cartWith('order:o-1', {});
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: order() },
      'POST /orders/o-1/items': { body: order({ items: [item(), item({ id: 'it-2' })] }) },
    });
    press('F8');
    await waitFor(() =>
      expect(currentSettlementRequest()).toEqual({ orderId: 'o-1', returnTo: '/running', focusSplit: false }),
    );
    expect(callsTo('POST /orders/o-1/items')).toHaveLength(1);
    expect(draftLines('order:o-1')).toHaveLength(0);
  });

  it('KOT with an empty cart sends the items the order has not sent yet', async () => {
    const waiting = order({ items: [item({ id: 'it-tab', kotId: null, courseStatus: 'PENDING' })] });
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: waiting },
      'POST /orders/o-1/kots': { body: order() },
    });
    await within(screen.getByRole('region', { name: 'Order' })).findByText('Dosa');
    press('F2');
    expect(await screen.findByText('KOT sent')).toBeTruthy();
    expect(callsTo('POST /orders/o-1/kots')[0]?.body).toEqual({ requestId: expect.any(String) });
  });

  it('the keys do nothing while a menu or dialog is over the screen', async () => {
    cartWith('order:o-1', {});
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: order() },
      'POST /orders/o-1/items': { body: order({ items: [item(), item({ id: 'it-2' })] }) },
    });
    await act(async () => fireEvent.keyDown(await screen.findByRole('button', { name: 'Order actions' }), { key: 'Enter' }));
    const split = await screen.findByRole('menuitem', { name: 'Split bill' });
    await act(async () => press('F2'));
    await act(async () => press('F4'));
    await act(async () => fireEvent.keyDown(split, { key: 'Escape' }));
    await waitFor(() => expect(screen.queryByRole('menuitem', { name: 'Split bill' })).toBeNull());
    // Once the menu is gone the key works, and finds the cart as it was.
    press('F2');
    expect(await screen.findByText('KOT sent · 1 item')).toBeTruthy();
    expect(callsTo('POST /orders/o-1/items')).toHaveLength(1);
    expect(callsTo('POST /orders/o-1/bill')).toHaveLength(0);
  });

  it('Reprint KOT sends that KOT again', async () => {
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: order() },
      'POST /orders/o-1/kots/k-1/reprint': { body: order() },
    });
    const menu = await screen.findByRole('button', { name: 'Order actions' });
    await act(async () => fireEvent.keyDown(menu, { key: 'Enter' }));
    await act(async () => fireEvent.click(await screen.findByRole('menuitem', { name: 'Reprint KOT 7' })));
    expect(await screen.findByText('KOT 7 sent again')).toBeTruthy();
  });
});

describe('the cart', () => {
  it('changes, removes and counts its lines, and says when there is nothing yet', async () => {
    cartWith('quick', quickDraftStart([]), [dosa, { ...dosa, notes: 'crisp' }]);
    await billing('/quick', {});
    expect(screen.getByText('2 items')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'One more Dosa' })[0]!);
    expect(draftLines('quick')[0]?.quantity).toBe(2);
    screen.getAllByRole('button', { name: 'Remove Dosa' }).forEach((button) => fireEvent.click(button));
    expect(await screen.findByText('No items yet')).toBeTruthy();
    press('F9');
    expect(await screen.findByText('Add items first, then mark them no-charge')).toBeTruthy();
    press('F2');
    expect(await screen.findByText('Nothing new to send to the kitchen')).toBeTruthy();
    press('F4');
    expect(await screen.findByText('Add items first')).toBeTruthy();
  });

  it('a new delivery order without the phone is stopped before the send', async () => {
    cartWith('quick', { orderType: 'DIRECT_DELIVERY', pax: 1 });
    await billing('/quick', {});
    expect(screen.getByText('Add phone and delivery address')).toBeTruthy();
    press('F2');
    expect(await screen.findByText('Add the customer’s phone number for delivery')).toBeTruthy();
    expect(callsTo('POST /orders')).toHaveLength(0);
  });
});

describe('the customer display', () => {
  it('is sent the order label, the cart lines as priced here and the totals', async () => {
    const display = new BroadcastChannel('pantrova-cds');
    const states: { cart: { label: string; lines: { name: string; qty: number; amount: number }[]; grandTotal: number } | null }[] = [];
    display.onmessage = (event: MessageEvent) => {
      if (event.data?.type === 'state') states.push(event.data.state);
    };
    try {
      cartWith('quick', quickDraftStart([]), [{ ...dosa, quantity: 2 }]);
      await billing('/quick', {});
      await waitFor(() => expect(states.at(-1)?.cart?.lines).toEqual([expect.objectContaining({ name: 'Dosa', qty: 2, amount: 160 })]));
      expect(states.at(-1)?.cart).toMatchObject({ label: 'New order' });
      expect(states.at(-1)?.cart?.grandTotal).toBeGreaterThanOrEqual(160);
    } finally {
      display.close();
    }
  });
});

describe('the quick screen', () => {
  it('goes to the floor when the outlet takes neither takeaway nor delivery', async () => {
    await billing('/quick', {});
    act(() => withSettings({ enabledOrderTypes: ['DINE_IN'] }));
    await waitFor(() => expect(window.location.pathname).toBe('/floor'));
  });

  it('offers the order types and switches the cart between them', async () => {
    await billing('/quick', {});
    fireEvent.click(screen.getByRole('radio', { name: 'Delivery' }));
    expect(cartDraftStore().getState().drafts['quick']?.orderType).toBe('DIRECT_DELIVERY');
    fireEvent.click(screen.getByRole('radio', { name: 'Dine-In' }));
    await waitFor(() => expect(window.location.pathname).toBe('/floor'));
  });
});

describe('the totals panel', () => {
  it("shows the cart's estimate with the outlet's default service charge", async () => {
    cartWith('table:t-1', tableDraftStart({ id: 't-1', capacity: 2 }));
    await billing('/billing/table/t-1', {});
    act(() => withSettings({ serviceChargePct: 10, serviceChargeDefaultOn: true }));
    const totals = await screen.findByRole('region', { name: 'Totals' });
    await waitFor(() => expect(within(totals).getByRole('switch', { name: /Service charge 10%/ })).toBeTruthy());
    expect((within(totals).getByRole('switch') as HTMLInputElement).checked).toBe(true);
    expect(within(totals).getByText('₹8.00')).toBeTruthy();
    expect(within(totals).getByText('Add discount or code')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Settle ₹88.00/ })).toBeTruthy();
  });

  it('switching service charge off on a saved order patches it', async () => {
    const dineIn = order({ orderType: 'DINE_IN', serviceChargeEnabled: true });
    await billing('/billing/order/o-1', {
      'GET /orders/o-1': { body: dineIn },
      'PATCH /orders/o-1': { body: { ...dineIn, serviceChargeEnabled: false, version: 4 } },
    });
    act(() => withSettings({ serviceChargePct: 5 }));
    fireEvent.click(await screen.findByRole('switch', { name: /Service charge 5%/ }));
    await waitFor(() => expect(callsTo('PATCH /orders/o-1')[0]?.body).toEqual({ version: 3, serviceChargeEnabled: false }));
  });
});

describe('the order as sent', () => {
  const invoice = (id: string, overrides: Record<string, unknown>) => ({
    id, invoiceNumber: id.toUpperCase(), status: 'OPEN', subtotal: 80, discountAmount: 0, serviceCharge: 0, packagingCharge: 0,
    deliveryCharge: 0, taxBreakdown: { cgst: 0, sgst: 0, vat: 0, cess: 0 }, roundOff: 0, grandTotal: 80, totalTax: 0,
    balanceDue: 80, printedCount: 1, ...overrides,
  });
  const sent = order({
    orderType: 'DINE_IN',
    tableId: 't-1',
    tableCode: 'T1',
    items: [
      item({
        id: 'a', seatNumber: 2, courseNumber: 2, courseStatus: 'HELD', kotId: null, isNc: true, ncReason: 'Owner guest',
        modifiers: [{ id: 'm1', name: 'Extra ghee' }, { id: 'm2', name: 'Peanuts', isAllergyWarning: true }],
        specialInstructions: 'less oil',
      }),
      item({ id: 'b', itemNameSnapshot: 'Vada', status: 'CANCELLED', cancelReason: 'Guest changed mind', lineTotal: 60 }),
      item({ id: 'c', itemNameSnapshot: 'Idli', kotId: null, courseStatus: 'PENDING' }),
      item({ id: 'd', itemNameSnapshot: 'Chai', invoiceId: 'b-1' }),
    ],
    kots: [1, 2, 3, 4, 5].map((n) => ({ id: `k-${n}`, kotNumber: n, status: 'QUEUED' })),
    invoices: [
      invoice('b-1', { status: 'SETTLED', splitGroupLabel: 'SEAT_2' }),
      invoice('b-2', {}),
      invoice('b-3', { status: 'VOIDED' }),
    ] as Order['invoices'],
  });

  it('shows each item with its badges, state and the actions left on it', async () => {
    await billing('/billing/order/o-1', { 'GET /orders/o-1': { body: sent } }, { features: ['COURSE_FIRING'] });
    const items = await screen.findByRole('list', { name: 'Sent items' });
    for (const text of ['Seat 2', 'C2 held', 'NC · Owner guest', 'Allergy: Peanuts', 'Extra ghee', 'less oil', 'Cancelled: Guest changed mind', 'Billed', 'Held']) {
      expect(within(items).getByText(text)).toBeTruthy();
    }
    expect(within(items).getByText('Vada').tagName).toBe('S');
    expect(within(items).getAllByRole('button', { name: 'Fire this course' })).toHaveLength(1);
    expect(within(items).getByRole('button', { name: 'Change Idli' })).toBeTruthy();
    expect(within(items).getByRole('button', { name: 'Change Dosa' })).toBeTruthy();
    expect(within(items).queryByRole('button', { name: /Vada|Chai/ })).toBeNull();
  });

  it('lists the bills that are not voided, and the last four KOTs in the order menu', async () => {
    await billing('/billing/order/o-1', { 'GET /orders/o-1': { body: sent } });
    const bills = await screen.findByRole('list', { name: 'Bills' });
    expect(within(bills).getByText('B-1 · seat 2')).toBeTruthy();
    expect(within(bills).getByText('Paid')).toBeTruthy();
    expect(within(bills).getByText('Unpaid')).toBeTruthy();
    expect(within(bills).queryByText('B-3')).toBeNull();
    await act(async () => fireEvent.keyDown(screen.getByRole('button', { name: 'Order actions' }), { key: 'Enter' }));
    const reprints = (await screen.findAllByRole('menuitem', { name: /^Reprint KOT/ })).map((entry) => entry.textContent);
    expect(reprints).toEqual(['Reprint KOT 2', 'Reprint KOT 3', 'Reprint KOT 4', 'Reprint KOT 5']);
    expect(screen.getByRole('menuitem', { name: 'Mark all served' })).toBeTruthy();
    expect(screen.getByRole('menuitem', { name: 'Transfer table' }).closest('[aria-disabled]')).toBeTruthy();
  });

  it.each([
    ['Transfer table', 'Transfer Table T1'],
    ['Merge tables', 'Merge into Table T1'],
    ['Move items', 'Move items from Table T1'],
  ])('%s opens the floor\'s dialog for the order with the right', async (entry, title) => {
    await billing('/billing/order/o-1', { 'GET /orders/o-1': { body: sent } }, { permissions: ['CAN_TRANSFER_TABLE'] });
    await screen.findByRole('list', { name: 'Bills' });
    await act(async () => fireEvent.keyDown(screen.getByRole('button', { name: 'Order actions' }), { key: 'Enter' }));
    await act(async () => fireEvent.click(await screen.findByRole('menuitem', { name: entry })));
    expect(await screen.findByRole('dialog', { name: title })).toBeTruthy();
  });
});

describe('the guided tour', () => {
  afterEach(() => vi.restoreAllMocks());

  it('starts on the menu grid, then the view switch, the cart, the KOT and the settle button', async () => {
    forgetAllGuides();
    const box = { top: 100, left: 100, width: 200, height: 50, right: 300, bottom: 150, x: 100, y: 100, toJSON: () => ({}) };
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      return this.hasAttribute('data-guide') ? box : { ...box, width: 0, height: 0 };
    });
    await billing('/quick', {});
    const card = await screen.findByRole('dialog', { name: 'Tap a dish to add it' }, { timeout: 4000 });
    expect(
      within(card).getByText('Each tap adds one. Fast way: type the short code, like 101*2, and press Enter.'),
    ).toBeTruthy();
    expect(screen.getByRole('img', { name: 'Step 1 of 5' })).toBeTruthy();
  });
});
