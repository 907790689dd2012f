// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { BroadcastChannel as NodeBroadcastChannel } from 'node:worker_threads';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { UpiQr } from '../../../cloud/api/billingRecords';
import { closeLive, connectLive, reconnectLive } from '../../../cloud/live/live';
import { setToastSink } from '../../../cloud/notifier';
import { resetOutletData } from '../../../cloud/outlet/outletData';
import type { OutletData } from '../../../cloud/outlet/outletRecords';
import type { Invoice, Order } from '../../../cloud/records/orderRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../../cloud/testing/cloudStandIn';
import { sendJson } from '../../../cloud/testing/httpPeer';
import { startLivePeer, stopLivePeer, type LivePeer } from '../../../cloud/testing/livePeer';
import { holdOutletData, outletDataFixture } from '../../../cloud/testing/outletFixture';
import { renderStrict } from '../../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../../components/toasts';
import { bill } from '../../bills/billFixture';
import type { PaymentRow } from './modePanelProps';
import { UpiPanel } from './UpiPanel';
import type { UpiPanelProps } from './upiPanelProps';

const OUTLET_ID = 'o-1';

// Node's Event class, which this page's globals hide: the class of a message
// between two of Node's own broadcast channels is derived from it.
async function nodeEventClass(): Promise<typeof Event> {
  const sender = new NodeBroadcastChannel('node-event');
  const receiver = new NodeBroadcastChannel('node-event');
  const message = await new Promise<object>((resolve) => {
    receiver.onmessage = resolve;
    sender.postMessage(null);
  });
  sender.close();
  receiver.close();
  return Object.getPrototypeOf(message.constructor) as typeof Event;
}
const eventually = { timeout: 10_000, interval: 20 };

const openBill = bill({ id: 'inv-1', status: 'OPEN', grandTotal: 651, balanceDue: 651, payments: [] });
const order = { id: 'ord-1', version: 3, orderNumber: 41, orderType: 'DINE_IN', status: 'BILLED', invoices: [openBill] } as Order;
const intentQr: UpiQr = { amount: 651, qrString: 'upi://pay?pa=kesarrasoi%40okhdfcbank&am=651.00', imageUrl: null, provider: 'UPI_INTENT' };
const providerQr: UpiQr = { ...intentQr, provider: 'STAND_IN' };

function outletWith(upiVpa: string | null, version = 4): OutletData {
  const data = outletDataFixture(OUTLET_ID);
  return { ...data, outlet: { ...data.outlet, version, settings: { upiVpa } } };
}

interface Seen {
  rows: Omit<PaymentRow, 'key'>[];
  paid: [Invoice, number][];
  changed: Invoice[];
  saved: [string, number][];
  display: string[];
}

function renderPanel(overrides: Partial<UpiPanelProps> = {}, permissions: string[] = []): Seen {
  const seen: Seen = { rows: [], paid: [], changed: [], saved: [], display: [] };
  setToastSink(showToast);
  renderStrict(
    <UpiPanel
      order={order}
      invoice={openBill}
      balance={openBill.balanceDue}
      share={null}
      addRow={(row) => seen.rows.push(row)}
      onBillPaid={(invoice, change) => seen.paid.push([invoice, change])}
      onInvoiceChanged={(invoice) => seen.changed.push(invoice)}
      onRowSaved={(key, invoice) => seen.saved.push([key, invoice.balanceDue])}
      hasPermission={(code) => permissions.includes(code)}
      display={{
        showWaiting: (amount, qrString, imageUrl) => seen.display.push(`waiting ${amount} ${qrString ? 'qr' : '-'} ${imageUrl ?? '-'}`),
        showPaid: (amount) => seen.display.push(`paid ${amount}`),
        clear: () => seen.display.push('clear'),
      }}
      {...overrides}
    />,
  );
  return seen;
}

const click = (name: string) => act(async () => fireEvent.click(screen.getByRole('button', { name })));
const typeInto = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const toasts = () => useToastStore.getState().toasts.map(({ level, title }) => `${level}: ${title}`);
// The display's QR calls, leaving out the clearing of React's development double mount.
const displayed = (seen: Seen) => seen.display.filter((entry, index) => !(index === 0 && entry === 'clear'));

afterEach(() => {
  cleanup();
  clearToasts();
});

describe('the QR against the stand-in', () => {
  let cloud: CloudStandIn | undefined;
  afterEach(async () => {
    resetOutletData();
    await cloud?.close();
    cloud = undefined;
  });
  const start = async (routes: StandInRoutes, upiVpa: string | null = 'kesarrasoi@okhdfcbank') => {
    cloud = await startCloudStandIn(routes);
    await holdOutletData(OUTLET_ID, { data: outletWith(upiVpa) });
  };
  const calls = () => cloud!.requests.map((call) => `${call.method} ${call.path}`);

  it('makes the QR at once and takes the UPI_INTENT payment with its UTR', async () => {
    await start({ 'POST /invoices/inv-1/upi-qr': { body: intentQr } });
    const seen = renderPanel();
    expect(await screen.findByText('Ask the guest to scan and pay')).toBeTruthy();
    expect(calls()).toEqual(['POST /invoices/inv-1/upi-qr']);
    const qr = screen.getByRole('img', { name: 'UPI QR code' });
    expect(qr.tagName.toLowerCase()).toBe('svg');
    expect(qr.getAttribute('width')).toBe('288');
    expect(screen.getByText('Check that the money has arrived in your UPI app, then confirm here.')).toBeTruthy();
    expect(screen.queryByText('Waiting for the payment. This closes by itself.')).toBeNull();
    expect(displayed(seen)).toEqual(['waiting 651 qr -']);

    typeInto('UPI reference (UTR)', 'UTR 4123 4567');
    expect((screen.getByLabelText('UPI reference (UTR)') as HTMLInputElement).value).toBe('41234567');
    await click('Payment received');
    expect(seen.rows).toEqual([{ label: 'UPI', payment: { mode: 'UPI_DYNAMIC', amount: 651, referenceNo: '41234567' } }]);
  });

  it('shows the provider’s picture and waits for the provider', async () => {
    await start({ 'POST /invoices/inv-1/upi-qr': { body: { ...providerQr, imageUrl: 'data:image/png;base64,iVBORw0KGgo=' } } });
    const seen = renderPanel();
    expect(await screen.findByText('Waiting for the payment. This closes by itself.')).toBeTruthy();
    expect(screen.getByRole('img', { name: 'UPI QR code' }).tagName).toBe('IMG');
    expect(screen.queryByRole('button', { name: 'Payment received' })).toBeNull();
    expect(displayed(seen)).toEqual(['waiting 651 qr data:image/png;base64,iVBORw0KGgo=']);
    cleanup();
    expect(seen.display.at(-1)).toBe('clear');
  });

  it('saves the waiting rows first, then makes the QR for the rest', async () => {
    const cardRow: PaymentRow = { key: 'r1', label: 'Card', payment: { mode: 'CARD_EDC', amount: 251, referenceNo: null } };
    await start({
      'POST /invoices/inv-1/payments': { body: { ...openBill, balanceDue: 400 } },
      'POST /invoices/inv-1/upi-qr': { body: { ...intentQr, amount: 400 } },
    });
    const seen = renderPanel({ waitingRows: [cardRow], balance: 400 });
    expect(screen.getByText('The payments on the left are saved first. The QR is then made for the rest.')).toBeTruthy();
    expect(calls()).toEqual([]);
    await click('Show QR for ₹400.00');
    await screen.findByText('Ask the guest to scan and pay');
    expect(calls()).toEqual(['POST /invoices/inv-1/payments', 'POST /invoices/inv-1/upi-qr']);
    expect(cloud!.requests[0]!.body).toEqual(cardRow.payment);
    expect(seen.saved).toEqual([['r1', 400]]);
  });

  it('stops at a refused row and makes no QR', async () => {
    const rows: PaymentRow[] = [
      { key: 'r1', label: 'Card', payment: { mode: 'CARD_EDC', amount: 251 } },
      { key: 'r2', label: 'Gift Voucher', payment: { mode: 'GIFT_VOUCHER', amount: 100, referenceNo: 'GV-NONE' } },
    ];
    let saved = 0;
    await start({
      'POST /invoices/inv-1/payments': () =>
        saved++ === 0
          ? { body: { ...openBill, balanceDue: 400 } }
          : { status: 422, body: { error: { code: 'VALIDATION_FAILED', message: 'This voucher code is not known.' } } },
      'POST /invoices/inv-1/upi-qr': { body: intentQr },
    });
    const seen = renderPanel({ waitingRows: rows });
    await click('Show QR for ₹651.00');
    await waitFor(() => expect(toasts()).toEqual(['error: This voucher code is not known.']), eventually);
    expect(seen.saved).toEqual([['r1', 400]]);
    expect(calls()).not.toContain('POST /invoices/inv-1/upi-qr');
    expect(screen.getByRole('button', { name: 'Show QR for ₹651.00' })).toBeTruthy();
  });

  it('saves the UPI ID on the latest version, reloads the outlet and makes the QR again', async () => {
    let vpa: string | null = null;
    await start(
      {
        'POST /invoices/inv-1/upi-qr': () =>
          vpa
            ? { body: intentQr }
            : { status: 422, body: { error: { code: 'VALIDATION_FAILED', message: 'The restaurant’s UPI ID is not saved yet, so no QR can be shown.' } } },
        'GET /outlet': { body: outletWith(null, 9).outlet },
        'PUT /outlet/settings': ({ body }) => {
          vpa = (body as { upiVpa: string }).upiVpa;
          return { body: outletWith(vpa, 10).outlet };
        },
        'GET /bootstrap': () => ({ body: outletWith(vpa, 10) }),
      },
      null,
    );
    renderPanel({}, ['CAN_MANAGE_SETTINGS']);
    expect(await screen.findByText('Add your UPI ID to show a QR here')).toBeTruthy();
    const save = () => screen.getByRole('button', { name: 'Save and show the QR' }) as HTMLButtonElement;
    expect(save().disabled).toBe(true);
    typeInto('Restaurant’s UPI ID', 'kesar rasoi@1bank');
    expect(screen.getByRole('alert').textContent).toBe('It looks like name@bank');
    expect(save().disabled).toBe(true);
    typeInto('Restaurant’s UPI ID', 'kesar rasoi@okhdfcbank');
    expect(screen.queryByRole('alert')).toBeNull();
    await click('Save and show the QR');

    expect(await screen.findByText('Ask the guest to scan and pay', {}, eventually)).toBeTruthy();
    expect(toasts()).toEqual(['success: UPI ID saved']);
    expect(calls()).toEqual([
      'POST /invoices/inv-1/upi-qr',
      'GET /outlet',
      'PUT /outlet/settings',
      'GET /bootstrap',
      'POST /invoices/inv-1/upi-qr',
    ]);
    expect(cloud!.requests[2]!.body).toEqual({ version: 9, upiVpa: 'kesarrasoi@okhdfcbank' });
    // Forced: no entity tag, so the whole outlet data comes back.
    expect(cloud!.requests[3]!.path).toBe('/bootstrap');
  });

  it.each([
    {
      name: 'without the right to change settings',
      upiVpa: null,
      permissions: [],
      shows: 'The restaurant’s UPI ID is not saved yet, so no QR can be shown. The owner can add it: sign in here with the owner’s PIN, or Admin → Settings.',
      retry: false,
    },
    { name: 'with a UPI ID saved', upiVpa: 'kesarrasoi@okhdfcbank', permissions: ['CAN_MANAGE_SETTINGS'], shows: 'The UPI service did not answer.', retry: true },
  ])('a QR that cannot be made $name', async ({ upiVpa, permissions, shows, retry }) => {
    let tries = 0;
    await start(
      {
        'POST /invoices/inv-1/upi-qr': () =>
          tries++ === 0
            ? { status: 422, body: { error: { code: 'VALIDATION_FAILED', message: 'The UPI service did not answer.' } } }
            : { body: intentQr },
      },
      upiVpa,
    );
    const seen = renderPanel({}, permissions);
    expect(await screen.findByText(shows)).toBeTruthy();
    expect(screen.queryByLabelText('Restaurant’s UPI ID')).toBeNull();
    expect(Boolean(screen.queryByRole('button', { name: 'Try the QR again' }))).toBe(retry);
    if (retry) {
      await click('Try the QR again');
      expect(await screen.findByText('Ask the guest to scan and pay')).toBeTruthy();
    }
    // The own-QR confirmation stays on offer either way.
    typeInto('UPI reference (UTR), optional', '998877');
    await click('₹651.00 received by UPI');
    expect(seen.rows).toEqual([{ label: 'UPI', payment: { mode: 'UPI_DYNAMIC', amount: 651, referenceNo: '998877' } }]);
  });
});

describe('the status of a shown QR, live', () => {
  let live: LivePeer;
  let current: Invoice = openBill;
  let qr: UpiQr = providerQr;

  afterEach(async () => {
    closeLive();
    await stopLivePeer(live);
    current = openBill;
    qr = providerQr;
  });

  async function startLive(): Promise<void> {
    // The socket client is Node's: its own events must be Node's too, not the page's.
    vi.stubGlobal('Event', await nodeEventClass());
    live = await startLivePeer((request, response) => {
      const path = request.path.replace(/^\/api\/v1/, '').split('?')[0];
      if (request.method === 'POST' && path === '/invoices/inv-1/upi-qr') return sendJson(response, 200, qr);
      if (request.method === 'GET' && path === '/invoices/inv-1') return sendJson(response, 200, current);
      sendJson(response, 404, { error: { code: 'NOT_FOUND', message: 'No route' } });
    }, OUTLET_ID);
    await holdOutletData(OUTLET_ID, { data: outletWith('kesarrasoi@okhdfcbank') });
    connectLive(OUTLET_ID);
    await waitFor(() => expect(live.sockets.connections.length).toBe(1), eventually);
  }
  const statusChecks = () => live.peer.requests.filter((request) => request.method === 'GET' && request.path.endsWith('/invoices/inv-1')).length;
  const sendEvent = (payload: object) =>
    live.sockets.connections.at(-1)!.send(JSON.stringify({ type: 'payment.received', payload, id: `ev-${Math.random()}` }));

  it('leaves an event of another bill alone and pays once on its own', async () => {
    await startLive();
    const seen = renderPanel();
    await screen.findByText('Waiting for the payment. This closes by itself.');
    sendEvent({ orderId: 'ord-2', invoiceId: 'inv-9' });
    current = { ...openBill, status: 'SETTLED', balanceDue: 0 };
    // The next event for this bill is checked; the earlier one for another bill was not.
    sendEvent({ orderId: 'ord-1', invoiceId: 'inv-1' });
    await waitFor(() => expect(seen.paid).toHaveLength(1), eventually);
    expect(statusChecks()).toBe(1);
    expect(seen.paid[0]![1]).toBe(0);
    expect(toasts()).toEqual(['success: UPI payment received']);
    expect(displayed(seen)).toEqual(['waiting 651 qr -', 'paid 651']);

    sendEvent({ orderId: 'ord-1', invoiceId: 'inv-1' });
    await click('Check status');
    expect(seen.paid).toHaveLength(1);
    cleanup();
    expect(displayed(seen).at(-1)).toBe('paid 651');
  }, 20_000);

  it('drops the QR when the balance changed, and checks again on a reconnect', async () => {
    await startLive();
    const seen = renderPanel();
    await screen.findByText('Waiting for the payment. This closes by itself.');
    await click('Check status');
    await waitFor(() => expect(statusChecks()).toBe(1), eventually);
    expect(seen.changed).toEqual([]);
    expect(screen.getByText('Waiting for the payment. This closes by itself.')).toBeTruthy();

    current = { ...openBill, balanceDue: 351, payments: [] };
    act(() => reconnectLive());
    await waitFor(() => expect(seen.changed).toEqual([current]), eventually);
    expect(statusChecks()).toBe(2);
    expect(screen.queryByRole('img', { name: 'UPI QR code' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Show QR for ₹651.00' })).toBeTruthy();
    expect(displayed(seen)).toEqual(['waiting 651 qr -', 'clear']);
    expect(seen.paid).toEqual([]);

    // No QR on screen: a reconnect or an event does not check.
    act(() => reconnectLive());
    await waitFor(() => expect(live.sockets.connections.length).toBe(3), eventually);
    sendEvent({ orderId: 'ord-1', invoiceId: 'inv-1' });
    await click('₹651.00 received by UPI');
    expect(statusChecks()).toBe(2);
  }, 20_000);
});
