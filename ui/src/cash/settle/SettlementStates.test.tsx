// @vitest-environment jsdom
import { screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { RecordedCall } from '../../cloud/testing/cloudStandIn';
import type { PaymentInput } from '../../cloud/records/orderRecords';
import { NO_SETTLE_PERMISSION_TEXT } from './PaymentPanel';
import { NOTHING_TO_BILL_TEXT } from './settlementState';
import { currentSettlementRequest } from './settlementRequest';
import { billedOrder, openBill, orderItem, paidCopy, tableOrder } from './settleFixture';
import { button, calls, chooseMode, click, openWindow, settleWindowTests, summaryText, toastTitles, type } from './settleWindowFixture';

settleWindowTests();

const paymentsOf = (call: RecordedCall | undefined) => (call?.body as { payments: PaymentInput[] }).payments;
const noShift = { 'GET /shifts/current': { body: { shift: null } } };

describe('what the window shows', () => {
  it('an order paid before the window opened: the paid screen, nothing printed, closing goes back', async () => {
    const paid = paidCopy(openBill({ grandTotal: 450 }));
    const { printed } = await openWindow({ order: billedOrder([paid], { status: 'SETTLED', tokenNumber: 17 }), returnTo: '/floor' });
    await screen.findByRole('heading', { name: 'Paid · Table T4' });
    expect(screen.getByText('₹450.00 received')).toBeTruthy();
    expect(screen.getByText('Token 17')).toBeTruthy();
    expect(button('Send').disabled).toBe(true);
    await type('Send e-bill on WhatsApp', '98450 12345');
    expect(button('Send').disabled).toBe(false);
    await click(button('Print bill'));
    expect(printed).toEqual([['inv-1']]);
    await click(button('Close'));
    expect(currentSettlementRequest()).toBeNull();
    expect(screen.getByLabelText('path').textContent).toBe('/floor');
  });

  it('closing an order not yet paid stays on the screen that asked', async () => {
    await openWindow({ order: billedOrder([openBill()]), returnTo: '/floor' });
    await screen.findByRole('region', { name: 'Bill summary' });
    await click(button('Close'));
    expect(currentSettlementRequest()).toBeNull();
    expect(screen.getByLabelText('path').textContent).toBe('/running');
  });

  it('an order with nothing billed and nothing left to bill says so', async () => {
    await openWindow({ order: tableOrder({ items: [orderItem({ status: 'CANCELLED' })] }) });
    expect(await screen.findByText(NOTHING_TO_BILL_TEXT)).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Settle · Table T4' })).toBeTruthy();
  });

  it('without the right to take payments only the warning is shown', async () => {
    await openWindow({ order: billedOrder([openBill()]), permissions: [] });
    expect(await screen.findByText(NO_SETTLE_PERMISSION_TEXT)).toBeTruthy();
    expect(screen.queryByRole('group', { name: 'Payment mode' })).toBeNull();
  });

  it('a failed load offers to try again', async () => {
    await openWindow({
      order: tableOrder({ id: 'o-gone' }),
      routes: () => ({ 'GET /orders/o-gone': { status: 404, body: { error: { code: 'NOT_FOUND', message: 'This order no longer exists.' } } } }),
    });
    expect(await screen.findByText('This could not be loaded', {}, { timeout: 10_000 })).toBeTruthy();
    expect(screen.getByText('This order no longer exists.')).toBeTruthy();
    expect(button('Try again')).toBeTruthy();
  });

  it('the summary lists the figures shown, payments already made and the rows collected', async () => {
    const bill = openBill({
      subtotal: 1000,
      discountAmount: 100,
      serviceCharge: 45,
      packagingCharge: 20,
      deliveryCharge: 30,
      totalTax: 49.75,
      roundOff: 0.25,
      grandTotal: 1045,
      balanceDue: 545,
      payments: [
        { id: 'p-1', mode: 'UPI_DYNAMIC', amount: 500, status: 'SUCCESS' },
        { id: 'p-2', mode: 'CARD_EDC', amount: 545, status: 'FAILED' },
      ],
    });
    await openWindow({ order: billedOrder([bill]) });
    await screen.findByRole('region', { name: 'Bill summary' });
    expect(summaryText()).toBe(
      'Bill MG/0042Subtotal₹1,000.00Discount-₹100.00Service charge₹45.00Packaging & delivery₹50.00Taxes₹49.75' +
        'Round-off₹0.25Total₹1,045.00UPI (QR)-₹500.00Balance due₹545.00',
    );
  });
});

describe('printing where bills print in the browser', () => {
  it.each([
    { name: 'a bill never printed is printed once paid', printedCount: 0, printed: [['inv-b']] },
    { name: 'a bill printed before is not printed again', printedCount: 1, printed: [] },
  ])('$name', async ({ printedCount, printed: expected }) => {
    const earlier = paidCopy(openBill({ id: 'inv-a', grandTotal: 100, splitGroupLabel: 'SEAT_1' }));
    const bill = openBill({ id: 'inv-b', grandTotal: 200, splitGroupLabel: 'SEAT_2', printedCount });
    const { printed } = await openWindow({
      order: billedOrder([earlier, bill]),
      routes: () => ({ 'POST /invoices/inv-b/settle': { body: { invoice: paidCopy(bill), changeDue: 0 } } }),
    });
    const tabs = await screen.findAllByRole('tab');
    expect(tabs.map((tab) => tab.textContent)).toEqual(['Seat 1₹100.00', 'Seat 2₹200.00']);
    await click(button('Exact'));
    await screen.findByText('₹300.00 received');
    await waitFor(() => expect(calls('GET /orders/o-1').length).toBeGreaterThan(1));
    expect(printed).toEqual(expected);
  });
});

describe('the split choice', () => {
  const items = [
    orderItem({ id: 'dosa', lineTotal: 120 }),
    orderItem({ id: 'vada', itemNameSnapshot: 'Vada', quantity: 2, lineTotal: 90 }),
    orderItem({ id: 'coffee', itemNameSnapshot: 'Filter Coffee', lineTotal: 40 }),
  ];

  it('"Split bill" opens on By Items and sends the groups with the GSTIN in capitals', async () => {
    await openWindow({
      order: tableOrder({ items, totals: { grandTotal: 262.5 } }),
      focusSplit: true,
      settings: { printMode: 'AGENT' },
      routes: (held) => ({ 'POST /orders/o-1/bill': () => ({ body: held.current }) }),
    });
    expect((await screen.findByRole('radio', { name: /By Items/ })).getAttribute('aria-checked')).toBe('true');
    expect(screen.getByText('Group A: ₹250.00 (before tax)')).toBeTruthy();
    expect(button('Create bills').disabled).toBe(true);
    await click(screen.getAllByRole('button', { name: 'B' })[1]!);
    expect(screen.getByText('Group A: ₹160.00 · Group B: ₹90.00 (before tax)')).toBeTruthy();
    await type('Customer GSTIN (for a business bill)', ' 29abcde1234f1z5xyz');
    expect((screen.getByLabelText('Customer GSTIN (for a business bill)') as HTMLInputElement).value).toBe(' 29abcde1234f1z');
    await click(button('Create bills'));
    expect(calls('POST /orders/o-1/bill')[0]?.body).toEqual({
      split: {
        mode: 'BY_ITEMS',
        groups: [
          { label: 'Group A', itemIds: ['dosa', 'coffee'] },
          { label: 'Group B', itemIds: ['vada'] },
        ],
      },
      customerGstin: '29ABCDE1234F1Z',
      print: true,
    });
  });

  it('a refused bill call is reported and the order read again', async () => {
    await openWindow({
      order: tableOrder({ items }),
      routes: () => ({
        'POST /orders/o-1/bill': { status: 409, body: { error: { code: 'CONFLICT', message: 'The kitchen still has a KOT open.', requestId: 'req-9' } } },
      }),
    });
    await click(await screen.findByRole('button', { name: 'Continue to payment' }));
    await waitFor(() => expect(toastTitles()).toContain('The kitchen still has a KOT open.'));
    await waitFor(() => expect(calls('GET /orders/o-1')).toHaveLength(2));
  });
});

describe('payment modes', () => {
  it('a card payment of ₹900 with a ₹100 tip asks for ₹1,000 on the machine and sends the tip', async () => {
    const bill = openBill({ grandTotal: 900 });
    await openWindow({
      order: billedOrder([bill]),
      routes: () => ({ 'POST /invoices/inv-1/settle': { body: { invoice: paidCopy(bill), changeDue: 0 } } }),
    });
    await chooseMode('Card');
    expect(screen.getByText('Enter the amount on the card machine, then type the code from its slip.')).toBeTruthy();
    await type('Tip (optional)', '100');
    expect(screen.getByText('Charge ₹1,000.00 on the card machine')).toBeTruthy();
    await type('Amount', '901');
    expect(screen.getByText('At most ₹900.00')).toBeTruthy();
    expect(button('Take ₹900.00 and settle').disabled).toBe(true);
    await type('Amount', '900');
    await click(button('Take ₹900.00 and settle'));
    await waitFor(() => expect(calls('POST /invoices/inv-1/settle')).toHaveLength(1));
    expect(paymentsOf(calls('POST /invoices/inv-1/settle')[0])).toEqual([
      { mode: 'CARD_EDC', amount: 900, referenceNo: null, tipAmount: 100 },
    ]);
  });

  it('a room-service order starts on its room, within the credit left', async () => {
    const bill = openBill({ grandTotal: 1200 });
    await openWindow({
      order: billedOrder([bill], { orderType: 'ROOM_SERVICE', tableCode: null, roomNumber: '204' }),
      features: ['HOTEL_PMS'],
      permissions: ['CAN_SETTLE_BILL', 'CAN_POST_TO_ROOM'],
      routes: () => ({
        'GET /hotel/rooms': {
          body: [
            { id: 'r-1', roomNumber: '204', guestName: 'Meera Nair', creditLimit: 5000, postedAmount: 4200 },
            { id: 'r-2', roomNumber: '310', guestName: null, creditLimit: 20_000, postedAmount: 0 },
          ],
        },
        'POST /invoices/inv-1/settle': { body: { invoice: paidCopy(bill), changeDue: 0 } },
      }),
    });
    expect((await screen.findByRole('button', { name: 'Room Post' })).getAttribute('aria-pressed')).toBe('true');
    // The rooms are asked for once the panel shows; their buttons say the answer came.
    const room204 = await screen.findByRole('button', { name: /204 · Meera Nair/ });
    expect(calls('GET /hotel/rooms')[0]?.path).toBe('/hotel/rooms?checkedIn=true');
    expect(room204.getAttribute('aria-pressed')).toBe('true');
    expect(room204.textContent).toContain('₹800.00 credit left');
    expect(screen.getByText('310 · Guest')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe(
      'Only ₹800.00 of credit is left on room 204. Lower the amount or take another payment.',
    );
    expect(button('Post ₹1,200.00 to room 204').disabled).toBe(true);
    await type('Room or guest name', 'kapoor');
    expect(screen.getByText('No checked-in room matches.')).toBeTruthy();
    await type('Room or guest name', '31');
    await click(screen.getByRole('button', { name: /310 · Guest/ }));
    await click(button('Post ₹1,200.00 to room 310'));
    await waitFor(() => expect(calls('POST /invoices/inv-1/settle')).toHaveLength(1));
    expect(paymentsOf(calls('POST /invoices/inv-1/settle')[0])).toEqual([{ mode: 'ROOM_POST', amount: 1200, roomNumber: '310' }]);
  });

  it('a failed load of the dues accounts offers to try again', async () => {
    let failing = true;
    await openWindow({
      order: billedOrder([openBill()]),
      routes: () => ({
        'GET /credit-accounts': () =>
          failing
            ? { status: 503, body: { error: { code: 'UNAVAILABLE', message: 'The service is busy.' } } }
            : { body: [{ id: 'acc-1', name: 'Infosys Canteen', balance: 0, creditLimit: 0, overdue: false }] },
      }),
    });
    await chooseMode('Corporate Credit');
    await screen.findByText('The service is busy.', {}, { timeout: 10_000 });
    failing = false;
    await click(button('Try again'));
    expect(await screen.findByText('Infosys Canteen')).toBeTruthy();
  });

  it('cash waits for a shift where the outlet asks for one; a manager opens it here', async () => {
    await openWindow({
      order: billedOrder([openBill({ grandTotal: 347 })]),
      settings: { requireShiftForSettlement: true },
      permissions: ['CAN_SETTLE_BILL', 'CAN_MANAGE_SHIFT'],
      routes: () => ({
        ...noShift,
        'POST /shifts/open': { body: { id: 's-9', userName: 'Asha', openedAt: '2025-03-10T04:00:00Z', openingFloat: 1500.5 } },
      }),
    });
    await screen.findByText('Open your shift to take cash');
    expect(screen.getByText('How much cash is in the drawer now? Type 0 if it is empty. You do this once a day.')).toBeTruthy();
    await type('Cash in the drawer', '1500.5x');
    await type('Cash in the drawer', '1500.5');
    await click(button('Open shift and continue'));
    expect(await screen.findByLabelText('Cash received')).toBeTruthy();
    expect(calls('POST /shifts/open')[0]?.body).toEqual({ openingFloat: 1500.5 });
    expect(toastTitles()).toContain('Shift opened. Now take the cash.');
  });

  it('cash without a shift, for someone who may not open one', async () => {
    await openWindow({
      order: billedOrder([openBill()]),
      settings: { requireShiftForSettlement: true },
      routes: () => noShift,
    });
    expect(
      await screen.findByText('Cash needs an open cashier shift, and you are not allowed to open one. Ask a manager, or take UPI or card.'),
    ).toBeTruthy();
    await chooseMode('Card');
    expect(screen.getByLabelText('Amount')).toBeTruthy();
  });

  it('the wallet finds no customer for an unknown number, and looks up the one typed next', async () => {
    await openWindow({
      order: billedOrder([openBill()]),
      features: ['CRM_LOYALTY'],
      routes: () => ({
        'GET /customers/lookup': ({ path }) =>
          path.endsWith('9845012345') ? { body: { id: 'c-1', name: null, phone: '9845012345', walletBalance: 0 } } : { body: null },
      }),
    });
    await chooseMode('Loyalty Wallet');
    await type('Customer mobile', '98765 43210');
    expect(await screen.findByText('No customer with this number.')).toBeTruthy();
    await type('Customer mobile', '9845012345');
    expect(await screen.findByText('98450 12345 has ₹0.00 in the wallet.')).toBeTruthy();
    expect(button('Send OTP').disabled).toBe(true);
  });

  it('the keypad types into the cash field, one point and two decimals at most', async () => {
    await openWindow({ order: billedOrder([openBill({ grandTotal: 347 })]) });
    await screen.findByLabelText('Cash received');
    for (const key of ['4', '0', '.', '.', '5', '5', '5']) await click(screen.getByRole('button', { name: key }));
    expect((screen.getByLabelText('Cash received') as HTMLInputElement).value).toBe('40.55');
    await click(button('Backspace'));
    expect((screen.getByLabelText('Cash received') as HTMLInputElement).value).toBe('40.5');
    expect(button('Add ₹40.50').disabled).toBe(false);
  });
});
