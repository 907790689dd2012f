// @vitest-environment jsdom
import { screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { RecordedCall } from '../../cloud/testing/cloudStandIn';
import type { Invoice, PaymentInput } from '../../cloud/records/orderRecords';
import { currentSettlementRequest } from './settlementRequest';
import { billedOrder, openBill, orderItem, paidCopy, tableOrder } from './settleFixture';
import {
  button,
  calls,
  chooseMode,
  click,
  openWindow,
  pressEnter,
  settleWindowTests,
  summaryText,
  toastTitles,
  type,
  type HeldOrder,
} from './settleWindowFixture';

settleWindowTests();

const paymentsOf = (call: RecordedCall | undefined) => (call?.body as { payments: PaymentInput[] }).payments;

// The settle call pays the bill and answers the change.
function settles(held: HeldOrder, changeDue = 0) {
  return ({ path }: RecordedCall) => {
    const id = path.split('/')[2];
    const bill = paidCopy(held.current.invoices!.find((each) => each.id === id)!);
    const invoices = held.current.invoices!.map((each) => (each.id === id ? bill : each));
    held.current = { ...held.current, invoices, status: invoices.some((each) => each.status === 'OPEN') ? 'BILLED' : 'SETTLED' };
    return { body: { invoice: bill, changeDue } };
  };
}

// The bill call puts the unbilled items on the given bills.
function bills(held: HeldOrder, made: Invoice[]) {
  return () => {
    held.current = {
      ...held.current,
      status: 'BILLED',
      items: held.current.items!.map((item, index) => ({ ...item, invoiceId: made[Math.min(index, made.length - 1)]!.id })),
      invoices: made,
    };
    return { body: held.current };
  };
}

const quickButtons = () =>
  within(screen.getByRole('group', { name: 'Quick amounts' }))
    .getAllByRole('button')
    .map((each) => each.textContent);

describe('the settlement window', () => {
  it('bills a full order, takes cash with change and ends on the paid screen', async () => {
    const order = tableOrder({ grandTotal: 347, totals: { grandTotal: 347 }, customerPhone: '9845012345' });
    const bill = openBill({ grandTotal: 347 });
    const { printed } = await openWindow({
      order,
      returnTo: '/floor',
      routes: (held) => ({
        'POST /orders/o-1/bill': bills(held, [bill]),
        'POST /invoices/inv-1/settle': settles(held, 153),
        'POST /invoices/inv-1/send': {},
      }),
    });
    await screen.findByRole('heading', { name: 'Settle · Table T4' });
    expect(screen.getByText('To pay').textContent).toContain('₹347.00');

    await click(button('Continue to payment'));
    expect(calls('POST /orders/o-1/bill')[0]?.body).toEqual({ split: { mode: 'FULL' }, customerGstin: null, print: false });
    await screen.findByRole('region', { name: 'Bill summary' });
    expect(quickButtons()).toEqual(['Exact', '₹350', '₹400', '₹500', '₹2,000']);

    await type('Cash received', '500');
    expect(screen.getByText('Change to return').textContent).toContain('₹153.00');
    await pressEnter('Cash received');
    await screen.findByText('Return change');
    const settle = calls('POST /invoices/inv-1/settle')[0];
    expect(settle?.body).toEqual({ payments: [{ mode: 'CASH', amount: 347, tendered: 500 }], openDrawer: true });
    expect(screen.getByText('₹153.00')).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Paid · Table T4' })).toBeTruthy();
    // The bill was never printed: browser print mode prints it once it is paid.
    await waitFor(() => expect(printed).toEqual([['inv-1']]));
    await waitFor(() => expect(calls('GET /orders/o-1').length).toBeGreaterThan(1));

    await click(button('Send'));
    await waitFor(() => expect(button('Sent').disabled).toBe(true));
    expect(calls('POST /invoices/inv-1/send').map((call) => call.body)).toEqual([{ channel: 'WHATSAPP', to: '9845012345' }]);
    expect(toastTitles()).toContain('E-bill sent on WhatsApp');

    await click(button('Done'));
    expect(currentSettlementRequest()).toBeNull();
    expect(screen.getByLabelText('path').textContent).toBe('/floor');
    expect(printed).toEqual([['inv-1']]);
  });

  it('shares a bill of ₹1,001 by three: cash, card, then cash with change for the last share', async () => {
    const bill = openBill({ grandTotal: 1001, equalSplitParts: 3, splitGroupLabel: 'EQUAL' });
    const order = tableOrder({ grandTotal: 1001, totals: { grandTotal: 1001 }, pax: 3 });
    await openWindow({
      order,
      routes: (held) => ({ 'POST /orders/o-1/bill': bills(held, [bill]), 'POST /invoices/inv-1/settle': settles(held, 167) }),
    });
    await click(await screen.findByRole('radio', { name: /Equal Split/ }));
    expect(screen.getByLabelText('people sharing').textContent).toBe('3');
    expect(screen.getByText('people pay about ₹333.67 each')).toBeTruthy();
    await click(button('Continue to payment'));
    expect(calls('POST /orders/o-1/bill')[0]?.body).toMatchObject({ split: { mode: 'EQUAL', equalParts: 3 } });

    await screen.findByText('Equal split: each person pays ₹334.00.');
    await click(button('Exact'));
    expect(summaryText()).toContain('Balance due₹667.00');

    await chooseMode('Card');
    expect((screen.getByLabelText('Amount') as HTMLInputElement).value).toBe('334.00');
    await type('Approval code from the card machine', ' 771203 ');
    await click(button('Add ₹334.00'));
    expect(summaryText()).toContain('Balance due₹333.00');

    await chooseMode('Cash');
    await screen.findByText('Equal split: each person pays ₹333.00.');
    await type('Cash received', '500');
    await click(button('Take ₹333.00 and settle'));
    await screen.findByText('Return change');
    expect(paymentsOf(calls('POST /invoices/inv-1/settle')[0])).toEqual([
      { mode: 'CASH', amount: 334, tendered: 334 },
      { mode: 'CARD_EDC', amount: 334, referenceNo: '771203' },
      { mode: 'CASH', amount: 333, tendered: 500 },
    ]);
    expect(calls('POST /invoices/inv-1/settle')).toHaveLength(1);
    expect(screen.getByText('₹167.00')).toBeTruthy();
  });

  it('splits food and liquor into two bills, paid one after the other', async () => {
    const food = openBill({ id: 'inv-f', invoiceNumber: 'MG/0051', splitGroupLabel: 'FOOD', grandTotal: 126 });
    const liquor = openBill({ id: 'inv-l', invoiceNumber: 'MG/0052', splitGroupLabel: 'LIQUOR', grandTotal: 330 });
    const order = tableOrder({
      items: [orderItem({ id: 'dosa' }), orderItem({ id: 'beer', itemNameSnapshot: 'Beer', lineTotal: 300, isLiquor: true })],
      totals: { grandTotal: 456 },
    });
    const { printed } = await openWindow({
      order,
      settings: { printMode: 'AGENT' },
      routes: (held) => ({
        'POST /orders/o-1/bill': bills(held, [food, liquor]),
        'POST /invoices/inv-f/settle': settles(held, 374),
        'POST /invoices/inv-l/settle': settles(held, 0),
      }),
    });
    await click(await screen.findByRole('radio', { name: /Food & Liquor/ }));
    await click(button('Create bills'));
    expect(calls('POST /orders/o-1/bill')[0]?.body).toEqual({ split: { mode: 'FOOD_LIQUOR' }, customerGstin: null, print: true });

    const tabs = await screen.findAllByRole('tab');
    expect(tabs.map((tab) => tab.textContent)).toEqual(['Food₹126.00', 'Liquor₹330.00']);
    expect(tabs[0]!.getAttribute('aria-selected')).toBe('true');
    expect(summaryText()).toContain('Bill MG/0051');

    await type('Cash received', '500');
    await pressEnter('Cash received');
    // Another bill is still open: the change is told at once.
    await waitFor(() => expect(toastTitles()).toContain('Return ₹374.00 change'));
    await waitFor(() => expect(summaryText()).toContain('Bill MG/0052'));
    const [paidTab, nextTab] = screen.getAllByRole('tab') as HTMLButtonElement[];
    expect(paidTab!.disabled).toBe(true);
    expect(within(paidTab!).getByLabelText('Paid')).toBeTruthy();
    expect(nextTab!.getAttribute('aria-selected')).toBe('true');

    await click(button('Exact'));
    await screen.findByText('₹456.00 received');
    expect(paymentsOf(calls('POST /invoices/inv-l/settle')[0])).toEqual([{ mode: 'CASH', amount: 330, tendered: 330 }]);
    // The print agent prints these bills: nothing in this counter's dialog.
    expect(printed).toEqual([]);
    expect(screen.queryByRole('button', { name: 'Print bill' })).toBeNull();
  });

  it('a dues account refuses an amount over its limit on the counter already', async () => {
    const bill = openBill({ grandTotal: 600 });
    await openWindow({
      order: billedOrder([bill]),
      routes: () => ({
        'GET /credit-accounts': {
          body: [
            { id: 'acc-1', name: 'Infosys Canteen', phone: '9845012345', balance: 9500, creditLimit: 10_000, overdue: false },
            { id: 'acc-2', name: 'Ravi Traders', balance: 1200, creditLimit: 0, overdue: true, daysOutstanding: 45 },
          ],
        },
      }),
    });
    await chooseMode('Corporate Credit');
    await screen.findByText('Infosys Canteen');
    expect(screen.getByText('· 45 days')).toBeTruthy();
    await type('Customer or company', 'infosys');
    expect(screen.queryByText('Ravi Traders')).toBeNull();
    await click(screen.getByRole('button', { name: /Infosys Canteen/ }));
    expect(screen.getByRole('alert').textContent).toBe(
      "This would pass Infosys Canteen's limit of ₹10,000.00. Take part of it in cash or card.",
    );
    expect(button('Put ₹600.00 on Infosys Canteen').disabled).toBe(true);

    await type('Amount', '500');
    await click(button('Put ₹500.00 on Infosys Canteen'));
    expect(summaryText()).toContain('Credit: Infosys Canteen-₹500.00');
    expect(summaryText()).toContain('Balance due₹100.00');
    expect(calls('POST /invoices/inv-1/settle')).toHaveLength(0);

    await type('Customer or company', 'wipro');
    expect(screen.getByText('No dues account matches. The owner adds them in Admin.')).toBeTruthy();
  });

  it('pays from the loyalty wallet with the OTP the guest reads out', async () => {
    const bill = openBill({ grandTotal: 347 });
    await openWindow({
      order: billedOrder([bill], { customerPhone: '9845012345' }),
      features: ['CRM_LOYALTY'],
      routes: (held) => ({
        'GET /customers/lookup': { body: { id: 'c-1', name: 'Meera', phone: '9845012345', walletBalance: 250 } },
        'POST /invoices/inv-1/wallet-otp': { body: { sent: true } },
        'POST /invoices/inv-1/settle': settles(held, 0),
      }),
    });
    await chooseMode('Loyalty Wallet');
    await screen.findByText('Meera has ₹250.00 in the wallet.');
    expect(calls('GET /customers/lookup')[0]?.path).toBe('/customers/lookup?phone=9845012345');
    expect((screen.getByLabelText('Amount') as HTMLInputElement).value).toBe('250.00');
    expect((screen.getByLabelText('OTP from the customer') as HTMLInputElement).disabled).toBe(true);
    await type('Amount', '260');
    expect(screen.getByText('At most ₹250.00')).toBeTruthy();
    await type('Amount', '250');

    await click(button('Send OTP'));
    await waitFor(() => expect(button('Send again')).toBeTruthy());
    expect(calls('POST /invoices/inv-1/wallet-otp')[0]?.body).toEqual({ customerId: 'c-1' });
    await type('OTP from the customer', '48a21');
    expect((screen.getByLabelText('OTP from the customer') as HTMLInputElement).value).toBe('4821');
    await click(button('Add ₹250.00'));
    expect(summaryText()).toContain('Loyalty wallet-₹250.00');

    await chooseMode('Cash');
    await click(button('Exact'));
    await screen.findByText('₹347.00 received');
    expect(paymentsOf(calls('POST /invoices/inv-1/settle')[0])).toEqual([
      { mode: 'LOYALTY_WALLET', amount: 250, customerId: 'c-1', walletOtp: '4821' },
      { mode: 'CASH', amount: 97, tendered: 97 },
    ]);
  });

  it('a refused settle shows the service\u2019s words, reloads the order and takes off only the last row', async () => {
    const bill = openBill({ grandTotal: 500 });
    await openWindow({
      order: billedOrder([bill]),
      routes: () => ({
        'POST /invoices/inv-1/settle': {
          status: 422,
          body: { error: { code: 'VALIDATION_FAILED', message: 'That voucher was already used.' } },
        },
      }),
    });
    await chooseMode('Card');
    await type('Amount', '200');
    await click(button('Add ₹200.00'));
    await chooseMode('Gift Voucher');
    expect(button('Take ₹300.00 and settle').disabled).toBe(true);
    await type('Voucher code', 'GV-1001');
    const loads = calls('GET /orders/o-1').length;
    await click(button('Take ₹300.00 and settle'));
    await waitFor(() => expect(toastTitles()).toContain('That voucher was already used.'));
    await waitFor(() => expect(calls('GET /orders/o-1').length).toBe(loads + 1));
    expect(paymentsOf(calls('POST /invoices/inv-1/settle')[0])).toEqual([
      { mode: 'CARD_EDC', amount: 200, referenceNo: null },
      { mode: 'GIFT_VOUCHER', amount: 300, referenceNo: 'GV-1001' },
    ]);
    await waitFor(() => expect(summaryText()).toContain('Balance due₹300.00'));
    expect(summaryText()).toContain('Card-₹200.00');
    expect(summaryText()).not.toContain('Gift Voucher');
    // The balance moved back: the voucher panel starts afresh for what is left.
    expect((screen.getByLabelText('Voucher code') as HTMLInputElement).value).toBe('');
    expect((screen.getByLabelText('Amount') as HTMLInputElement).value).toBe('300.00');
    expect(button('Remove Card').disabled).toBe(false);
    await click(button('Remove Card'));
    expect(summaryText()).toContain('Balance due₹500.00');
  });
});
