// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, describe, expect, it } from 'vitest';
import { ApprovalDialogHost } from '../approvals/ApprovalDialog';
import { cancelApprovalDialog } from '../approvals/approvalDialogStore';
import { createQueryClient } from '../../cloud/cache';
import { setToastSink } from '../../cloud/notifier';
import { resetOutletData } from '../../cloud/outlet/outletData';
import type { Invoice } from '../../cloud/records/orderRecords';
import { startCloudStandIn, type CloudStandIn, type StandInRoutes } from '../../cloud/testing/cloudStandIn';
import { holdOutletData, outletDataFixture } from '../../cloud/testing/outletFixture';
import { renderStrict } from '../../components/testing/renderStrict';
import { clearToasts, showToast, useToastStore } from '../../components/toasts';
import { bill, payment } from './billFixture';
import { BILL_SEARCH_LABEL, BillsScreen } from './BillsScreen';

const OUTLET_ID = 'out-1';
const MANAGER_PIN = '9999';

let cloud: CloudStandIn | undefined;
afterEach(async () => {
  cancelApprovalDialog();
  cleanup();
  clearToasts();
  resetOutletData();
  await cloud?.close();
  cloud = undefined;
});

function Where() {
  return <output aria-label="path">{useLocation().pathname}</output>;
}

interface Options {
  bills?: Invoice[];
  permissions?: string[];
  routes?: StandInRoutes;
}

async function openBills({ bills = [], permissions = [], routes = {} }: Options = {}) {
  cloud = await startCloudStandIn({
    'GET /invoices': { body: { items: bills } },
    'POST /auth/manager-verify': ({ body }) =>
      (body as { pin?: string }).pin === MANAGER_PIN
        ? { body: { approvalToken: 'tok-manager' } }
        : { status: 401, body: { error: { code: 'UNAUTHORIZED', message: 'That PIN is not a manager PIN' } } },
    ...routes,
  });
  await holdOutletData(OUTLET_ID, {
    data: outletDataFixture(OUTLET_ID, {
      outlet: { id: OUTLET_ID, outletName: 'MG Road', version: 4, businessDate: '2025-03-10', timezone: 'Asia/Kolkata' },
    }),
  });
  setToastSink(showToast);
  const printed: { ids: readonly string[]; duplicate: boolean }[] = [];
  renderStrict(
    <QueryClientProvider client={createQueryClient()}>
      <MemoryRouter initialEntries={['/bills']}>
        <Routes>
          <Route
            path="/bills"
            element={
              <BillsScreen
                hasPermission={(code) => permissions.includes(code)}
                printBillsHere={async (ids, duplicate) => void printed.push({ ids, duplicate })}
              />
            }
          />
          <Route path="*" element={null} />
        </Routes>
        <Where />
      </MemoryRouter>
      <ApprovalDialogHost />
    </QueryClientProvider>,
  );
  return { printed };
}

const calls = (method: string, path: string) => cloud!.requests.filter((call) => call.method === method && call.path.split('?')[0] === path);
const toasts = () => useToastStore.getState().toasts.map(({ level, title, body }) => ({ level, title, body }));
const click = (element: HTMLElement) => act(async () => fireEvent.click(element));
const button = (name: string, within_: HTMLElement = document.body) => within(within_).getByRole('button', { name }) as HTMLButtonElement;
const typePin = (pin: string) => act(async () => [...pin].forEach((key) => fireEvent.keyDown(window, { key })));
const rowOf = (number: string) => screen.getByText(number).closest('li')!;

async function approveWithPin() {
  await screen.findByText('A manager can also tap their card');
  await typePin(MANAGER_PIN);
  await click(button('Approve'));
}

const paidByCard = bill({
  id: 'inv-2',
  invoiceNumber: 'MG/0250',
  grandTotal: 80,
  customerName: 'Priya',
  customerPhone: '9876543210',
  payments: [payment({ id: 'pay-c', mode: 'CARD_EDC', amount: 40, referenceNo: '771203' }), payment({ id: 'pay-d', mode: 'CASH', amount: 40 })],
});
const voided = bill({ id: 'inv-3', invoiceNumber: 'MG/0003', status: 'VOIDED', grandTotal: 700 });
const cashBill = bill();

describe('the bills of today', () => {
  it("lists the open day's bills with their header, guest, modes and status", async () => {
    await openBills({ bills: [paidByCard, cashBill, voided, bill({ id: 'inv-4', invoiceNumber: 'MG/0004', status: 'OPEN', payments: [] })] });
    await screen.findByText('MG/0250');
    expect(calls('GET', '/invoices').map((call) => call.path)).toContain('/invoices?businessDate=2025-03-10&limit=200');
    expect(document.activeElement).toBe(screen.getByRole('searchbox', { name: BILL_SEARCH_LABEL }));
    expect(screen.getByText('4 bills · ₹330.00 paid · 1 not paid yet')).toBeTruthy();

    expect(within(rowOf('MG/0250')).getByRole('button').textContent).toBe('MG/02501:05 pmPriya · 9876543210Card + Cash₹80.00Paid');
    expect(within(rowOf('MG/24-25/0007')).getByText('Walk-in')).toBeTruthy();
    expect(within(rowOf('MG/0003')).getByText('₹700.00').tagName).toBe('S');
    expect(rowOf('MG/0003').className).toContain('bill-row--voided');
    expect(within(rowOf('MG/0003')).getByText('Cancelled')).toBeTruthy();
    expect(within(rowOf('MG/0004')).getByText('Not paid')).toBeTruthy();
  });

  it('narrows the list and the header as the cashier types, and clears the search', async () => {
    await openBills({ bills: [paidByCard, cashBill, voided] });
    await screen.findByText('MG/0250');
    const search = screen.getByRole('searchbox');
    fireEvent.change(search, { target: { value: '250' } });
    expect(screen.getByText('2 bills · ₹330.00 paid')).toBeTruthy();
    fireEvent.change(search, { target: { value: '0003' } });
    expect(screen.getByText('1 bill · ₹0.00 paid')).toBeTruthy();

    fireEvent.change(search, { target: { value: '4242' } });
    expect(screen.getByText('No bill matches')).toBeTruthy();
    expect(screen.getByText('Try the last digits of the bill number or the amount.')).toBeTruthy();
    search.blur();
    fireEvent.click(button('Clear search'));
    expect((search as HTMLInputElement).value).toBe('');
    expect(document.activeElement).toBe(search);
    expect(screen.getByText('MG/0003')).toBeTruthy();
  });

  it('shows nine placeholders while loading, and a day without bills offers a new order', async () => {
    await openBills();
    expect(screen.getByRole('status', { name: 'Loading bills' }).children).toHaveLength(9);
    await screen.findByText('No bills yet today');
    expect(screen.getByText('Every bill printed today shows up here, newest first.')).toBeTruthy();
    fireEvent.click(button('Start a new order'));
    expect(screen.getByLabelText('path').textContent).toBe('/');
  });

  it('opens a bill with its lines, taxes, total and payments', async () => {
    await openBills({ bills: [paidByCard, voided] });
    await click(within(await waitFor(() => rowOf('MG/0250'))).getByRole('button'));
    const window_ = screen.getByRole('dialog', { name: 'Bill MG/0250' });
    expect(within(window_).getByText('1:05 pm · ₹80.00')).toBeTruthy();
    expect([...window_.querySelectorAll('.bill-window__line')].map((line) => line.textContent)).toEqual([
      '2 ×Masala Dosa₹160.00',
      '1 ×Filter Coffee (Large)₹78.10',
    ]);
    expect(within(window_).getByText('Taxes').nextElementSibling!.textContent).toBe('₹11.90');
    expect(within(window_).getByText('Total').nextElementSibling!.textContent).toBe('₹80.00');
    expect([...window_.querySelectorAll('.bill-window__payment')].map((line) => line.textContent)).toEqual([
      'Card₹40.00Ref 771203Wrong mode?',
      'Cash₹40.00Wrong mode?',
    ]);

    await click(button('Close', window_));
    await click(within(rowOf('MG/0003')).getByRole('button'));
    const voidedWindow = screen.getByRole('dialog', { name: 'Bill MG/0003' });
    expect(within(voidedWindow).getByText('Cash')).toBeTruthy();
    expect(within(voidedWindow).queryByRole('button', { name: 'Wrong mode?' })).toBeNull();
  });

  it('offers no mode change for payments other than cash, card and static UPI, and no taxes line at zero', async () => {
    await openBills({ bills: [bill({ totalTax: 0, payments: [payment({ mode: 'UPI_DYNAMIC' }), payment({ id: 'p2', mode: 'UPI_STATIC' })] })] });
    await click(within(await waitFor(() => rowOf('MG/24-25/0007'))).getByRole('button'));
    const window_ = screen.getByRole('dialog', { name: 'Bill MG/24-25/0007' });
    expect(within(window_).queryByText('Taxes')).toBeNull();
    expect([...window_.querySelectorAll('.bill-window__payment')].map((line) => line.textContent)).toEqual([
      'UPI (QR)₹250.00',
      'UPI (Static)₹250.00Wrong mode?',
    ]);
  });
});

describe('printing a bill again', () => {
  const reprinted = { 'POST /invoices/inv-1/reprint': { body: cashBill } };

  async function printAgain(permissions: string[], routes: StandInRoutes = reprinted) {
    const opened = await openBills({ bills: [cashBill], permissions, routes });
    await click(within(await waitFor(() => rowOf('MG/24-25/0007'))).getByRole('button'));
    await click(button('Print again'));
    return opened;
  }

  it('asks a manager first without CAN_REPRINT_BILL, then prints a duplicate here', async () => {
    const { printed } = await printAgain([]);
    expect(screen.getByRole('dialog', { name: 'Reprint bill' })).toBeTruthy();
    expect(screen.getByText('Print bill MG/24-25/0007 again')).toBeTruthy();
    expect(calls('POST', '/invoices/inv-1/reprint')).toHaveLength(0);

    await approveWithPin();
    await waitFor(() => expect(printed).toEqual([{ ids: ['inv-1'], duplicate: true }]));
    expect(calls('POST', '/auth/manager-verify')[0]!.body).toMatchObject({ action: 'REPRINT_BILL', entityId: 'inv-1' });
    expect(calls('POST', '/invoices/inv-1/reprint').map((call) => call.body)).toEqual([{ approvalToken: 'tok-manager' }]);
  });

  it('prints at once with the permission, and asks only when the service wants an approval', async () => {
    let refusals = 1;
    const { printed } = await printAgain(['CAN_REPRINT_BILL'], {
      'POST /invoices/inv-1/reprint': () =>
        refusals-- > 0
          ? { status: 403, body: { error: { code: 'APPROVAL_REQUIRED', message: 'A manager must approve this.' } } }
          : { body: cashBill },
    });
    await approveWithPin();
    await waitFor(() => expect(printed).toHaveLength(1));
    expect(calls('POST', '/invoices/inv-1/reprint').map((call) => call.body)).toEqual([{}, { approvalToken: 'tok-manager' }]);
  });

  it('shows the refusal as an error toast and prints nothing', async () => {
    const { printed } = await printAgain(['CAN_REPRINT_BILL'], {
      'POST /invoices/inv-1/reprint': { status: 422, body: { error: { code: 'VALIDATION_FAILED', message: 'A voided bill cannot be printed again.', requestId: 'req-9' } } },
    });
    await waitFor(() => expect(toasts()).toEqual([{ level: 'error', title: 'A voided bill cannot be printed again.', body: 'Ref: req-9' }]));
    expect(printed).toEqual([]);
    expect(button('Print again').disabled).toBe(false);
  });

  it('prints nothing when the manager does not approve', async () => {
    const { printed } = await printAgain([]);
    await screen.findByText('A manager can also tap their card');
    await click(within(screen.getByRole('dialog', { name: 'Reprint bill' })).getByRole('button', { name: 'Close' }));
    await waitFor(() => expect(button('Print again').disabled).toBe(false));
    expect(printed).toEqual([]);
    expect(calls('POST', '/invoices/inv-1/reprint')).toHaveLength(0);
  });
});

describe('correcting a payment mode', () => {
  const modePath = '/invoices/inv-1/payments/pay-1/mode';

  async function openModeChange(permissions: string[], answer: StandInRoutes[string] = { body: cashBill }) {
    await openBills({ bills: [cashBill], permissions, routes: { [`POST ${modePath}`]: answer } });
    await click(within(await waitFor(() => rowOf('MG/24-25/0007'))).getByRole('button'));
    await click(button('Wrong mode?'));
    return screen.getByRole('dialog', { name: 'Change the payment mode' });
  }

  const reasonField = (dialog: HTMLElement) => within(dialog).getByLabelText('Reason') as HTMLTextAreaElement;
  const choice = (dialog: HTMLElement, name: string) => within(dialog).getByRole('radio', { name });

  it('offers the other two modes with the first chosen, asks why, and takes a reference only for non-cash', async () => {
    const dialog = await openModeChange([]);
    expect(
      within(dialog).getByText('₹250.00 was saved as Cash. Only while today and the shift are still open; a manager approves.'),
    ).toBeTruthy();
    expect(within(dialog).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Card', 'UPI (Static)']);
    expect(choice(dialog, 'Card').getAttribute('aria-checked')).toBe('true');
    expect(reasonField(dialog).placeholder).toBe('Why? e.g. guest paid by card, cashier pressed Cash');
    expect(within(dialog).getByLabelText('Card slip / UPI reference (optional)')).toBeTruthy();

    const change = button('Change to Card', dialog);
    for (const [typed, enabled] of [['', false], ['  ab  ', false], ['👍👍', false], ['गलत', true]] as const) {
      fireEvent.change(reasonField(dialog), { target: { value: typed } });
      expect(change.disabled).toBe(!enabled);
    }
    fireEvent.click(choice(dialog, 'UPI (Static)'));
    expect(button('Change to UPI (Static)', dialog)).toBeTruthy();
  });

  it('with a manager approving: sends the trimmed reason and reference, says so, closes and reloads the list', async () => {
    const dialog = await openModeChange([]);
    fireEvent.click(choice(dialog, 'UPI (Static)'));
    fireEvent.change(reasonField(dialog), { target: { value: '  guest paid by UPI  ' } });
    fireEvent.change(within(dialog).getByLabelText('Card slip / UPI reference (optional)'), { target: { value: ' 4211 ' } });
    const loadsBefore = calls('GET', '/invoices').length;
    await click(button('Change to UPI (Static)', dialog));

    expect(screen.getByRole('dialog', { name: 'Edit printed bill' })).toBeTruthy();
    expect(screen.getByText('Bill MG/24-25/0007: ₹250.00 was Cash, change to UPI (Static)')).toBeTruthy();
    expect(calls('POST', modePath)).toHaveLength(0);
    await approveWithPin();

    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Change the payment mode' })).toBeNull());
    expect(calls('POST', modePath).map((call) => call.body)).toEqual([
      { mode: 'UPI_STATIC', reason: 'guest paid by UPI', referenceNo: '4211', approvalToken: 'tok-manager' },
    ]);
    expect(calls('POST', '/auth/manager-verify')[0]!.body).toMatchObject({ action: 'EDIT_PRINTED_BILL', entityId: 'inv-1' });
    expect(toasts()).toContainEqual({
      level: 'success',
      title: 'Payment mode changed',
      body: 'The shift count uses the new mode. The change is in the activity log.',
    });
    await waitFor(() => expect(calls('GET', '/invoices').length).toBeGreaterThan(loadsBefore));
    expect(screen.getByRole('dialog', { name: 'Bill MG/24-25/0007' })).toBeTruthy();
  });

  it('with the permission: no approval, no reference for cash, and a refusal keeps the window with its message', async () => {
    const cardBill = bill({ payments: [payment({ mode: 'CARD_EDC', referenceNo: '991' })] });
    await openBills({
      bills: [cardBill],
      permissions: ['CAN_EDIT_PRINTED_BILL'],
      routes: {
        [`POST ${modePath}`]: {
          status: 422,
          body: { error: { code: 'VALIDATION_FAILED', message: 'The shift of this payment is closed, so its mode cannot be changed.' } },
        },
      },
    });
    await click(within(await waitFor(() => rowOf('MG/24-25/0007'))).getByRole('button'));
    await click(button('Wrong mode?'));
    const dialog = screen.getByRole('dialog', { name: 'Change the payment mode' });
    expect(within(dialog).getAllByRole('radio').map((radio) => radio.textContent)).toEqual(['Cash', 'UPI (Static)']);
    expect(within(dialog).queryByLabelText('Card slip / UPI reference (optional)')).toBeNull();
    fireEvent.change(reasonField(dialog), { target: { value: 'cashier pressed Card' } });
    await click(button('Change to Cash', dialog));

    await waitFor(() =>
      expect(toasts()).toEqual([{ level: 'error', title: 'The shift of this payment is closed, so its mode cannot be changed.', body: undefined }]),
    );
    expect(calls('POST', modePath).map((call) => call.body)).toEqual([{ mode: 'CASH', reason: 'cashier pressed Card', referenceNo: null }]);
    expect(screen.queryByRole('dialog', { name: 'Edit printed bill' })).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Change the payment mode' })).toBeTruthy();
    expect(reasonField(dialog).value).toBe('cashier pressed Card');
  });
});
