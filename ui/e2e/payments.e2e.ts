// Getting paid at the counter in Chromium against a real pantrova-cloud seeded
// with the demo outlet: food and liquor on bills of their own, a UPI QR paid
// by the guest while the customer display shows it, a dues account's limit, a
// wallet paid with the guest's OTP, and a bill of today printed again and its
// payment mode corrected with a manager's approval.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { Invoice, Order } from '../src/cloud/records/orderRecords';
import { openQuickBill, quickEntry } from './support/billing';
import { approveWithPin, demoStaff, pairCounter, signIn } from './support/counter';
import { printedSheets, watchPrintDialogs } from './support/printWatch';
import { counterSuite } from './support/suite';

const staff = demoStaff();
const cashier = staff.Cashier!;
const manager = staff.Manager!;
const REGULAR_PHONE = '9876543210';
const { cloud, counter, cloudAsCounter } = counterSuite();

const toast = (page: Page, title: string) => page.getByText(title, { exact: true }).first();

// A new quick bill of these entries ("101*2", …), sent to the settlement window with F8.
async function settleQuickBill(page: Page, entries: string[]): Promise<void> {
  await page.goto(new URL('/quick', page.url()).toString());
  await page.getByText('No items yet').waitFor();
  for (const entry of entries) await quickEntry(page, entry);
  await page.keyboard.press('F8');
  await page.getByRole('heading', { name: /^Settle · / }).waitFor();
}

// The split chosen and its bills made ("Continue to payment" for one bill,
// "Create bills" for several); the order as the service billed it.
async function billAs(page: Page, split: { radio: RegExp; button: string } | null): Promise<Order> {
  const dialog = page.getByRole('dialog');
  if (split) await dialog.getByRole('radio', { name: split.radio }).click();
  const billed = page.waitForResponse((response) => /\/api\/v1\/orders\/[^/]+\/bill$/.test(response.url()) && response.ok());
  await dialog.getByRole('button', { name: split?.button ?? 'Continue to payment' }).click();
  return (await (await billed).json()) as Order;
}

// A quick bill of these entries on one bill, its payment opened in this mode.
async function payOneBill(page: Page, entries: string[], mode: string) {
  await settleQuickBill(page, entries);
  const order = await billAs(page, null);
  const bill = order.invoices!.find((invoice) => invoice.status === 'OPEN')!;
  const dialog = page.getByRole('dialog');
  await dialog.getByRole('button', { name: mode, exact: true }).click();
  return { order, bill, dialog };
}

const billOf = async (order: Order, invoiceId: string): Promise<Invoice> => {
  const stored = await cloudAsCounter.get<Order>(`/orders/${order.id}`);
  return stored.invoices!.find((invoice) => invoice.id === invoiceId)!;
};

async function closePaidWindow(page: Page): Promise<void> {
  const dialog = page.getByRole('dialog');
  await page.getByRole('heading', { name: /^Paid · / }).waitFor();
  await dialog.getByRole('button', { name: 'Done' }).click();
  await dialog.waitFor({ state: 'detached' });
}

// The food bill paid in cash in the first case, found again in today's bills.
let cashBill: { order: Order; bill: Invoice } | undefined;

describe('getting paid', () => {
  it('food and liquor on two bills, GST on the food and liquor VAT on the bar, each paid', async () => {
    const { page } = counter();
    await pairCounter(page, await cloud.pairCode());
    await signIn(page, cashier);
    await openQuickBill(page);
    await settleQuickBill(page, ['101', '801']);
    const order = await billAs(page, { radio: /^Food & Liquor/, button: 'Create bills' });
    const bills = order.invoices!.filter((invoice) => invoice.status === 'OPEN');
    expect(bills).toHaveLength(2);
    const dialog = page.getByRole('dialog');
    await expect.poll(() => dialog.getByRole('tab').locator('.bill-tabs__label').allTextContents()).toEqual(['Food', 'Liquor']);

    for (let paid = 0; paid < bills.length; paid += 1) {
      const heading = dialog.getByRole('region', { name: 'Bill summary' }).getByRole('heading');
      const number = ((await heading.textContent()) ?? '').replace(/^Bill /, '');
      await dialog.getByRole('button', { name: 'Cash', exact: true }).click();
      await dialog.getByRole('button', { name: 'Exact' }).click();
      if (paid < bills.length - 1) {
        await expect.poll(() => heading.textContent()).not.toBe(`Bill ${number}`);
      }
    }
    await closePaidWindow(page);

    const stored = await Promise.all(bills.map((bill) => billOf(order, bill.id)));
    // GST 5 % on the shorba's ₹180 (₹4.50 each half) and on its ₹15
    // packaging (₹0.38 each); the lager's ₹260 bears only the 5 % liquor VAT.
    const lines = stored.map((bill) => [bill.lines!.map((line) => line.itemName), bill.taxBreakdown, bill.status]);
    expect(lines).toEqual(
      expect.arrayContaining([
        [['Tomato Dhaniya Shorba'], { cgst: 4.88, sgst: 4.88, vat: 0, cess: 0 }, 'SETTLED'],
        [['Deccan Gold Lager (Pint)'], { cgst: 0, sgst: 0, vat: 13, cess: 0 }, 'SETTLED'],
      ]),
    );
    cashBill = { order, bill: stored.find((bill) => bill.lines![0]!.itemName === 'Tomato Dhaniya Shorba')! };
  });

  it('a UPI QR on the counter and on the customer display, paid by the guest, with the thank-you on the display', async () => {
    const { page } = counter();
    const opened = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Open customer display' }).click();
    const display = await opened;
    await display.getByRole('heading', { name: 'Kesar Rasoi', exact: true }).waitFor();

    // With no rows waiting the QR is made as the mode opens.
    const { order, bill, dialog } = await payOneBill(page, ['102'], 'UPI (QR)');
    const amount = `₹${bill.grandTotal.toFixed(2)}`;
    await dialog.getByRole('img', { name: 'UPI QR code' }).waitFor();
    await dialog.getByText('Waiting for the payment. This closes by itself.').waitFor();
    expect(await dialog.locator('.upi-qr__amount').textContent()).toBe(amount);
    await display.getByRole('img', { name: 'UPI QR code' }).waitFor();
    expect(await display.locator('.cds-pay__amount').textContent()).toBe(amount);

    await cloud.upiPay(bill.invoiceNumber);
    await toast(page, 'UPI payment received').waitFor();
    await display.getByText('Payment received').waitFor();
    await display.getByText('Thank you. Please visit again!').waitFor();
    await closePaidWindow(page);
    const paid = await billOf(order, bill.id);
    expect([paid.status, paid.payments!.map((payment) => [payment.mode, payment.amount])]).toEqual([
      'SETTLED',
      [['UPI_DYNAMIC', bill.grandTotal]],
    ]);
    await display.close();
  });

  it('a dues account refuses what would pass its limit and takes what fits; the rest in cash', async () => {
    const { page } = counter();
    // ₹7,560 with GST: more than the ₹6,800 left on Vikram Joshi's ₹10,000 limit.
    const { order, bill, dialog } = await payOneBill(page, ['101*40'], 'Corporate Credit');
    await dialog.getByLabel('Customer or company').fill('Vikram');
    await dialog.getByRole('button', { name: /^Vikram Joshi/ }).click();
    const refusal = dialog.getByRole('alert').filter({ hasText: 'limit' });
    expect(await refusal.textContent()).toBe(
      "This would pass Vikram Joshi's limit of ₹10,000.00. Take part of it in cash or card.",
    );
    expect(await dialog.getByRole('button', { name: /^Put .* on Vikram Joshi$/ }).isDisabled()).toBe(true);

    await dialog.getByLabel('Amount').fill('6800');
    await refusal.waitFor({ state: 'detached' });
    await dialog.getByRole('button', { name: 'Put ₹6,800.00 on Vikram Joshi' }).click();
    await dialog.getByRole('button', { name: 'Cash', exact: true }).click();
    await dialog.getByRole('button', { name: 'Exact' }).click();
    await closePaidWindow(page);
    const paid = await billOf(order, bill.id);
    expect(paid.payments!.map((payment) => [payment.mode, payment.amount])).toEqual([
      ['CORPORATE_CREDIT', 6800],
      ['CASH', bill.grandTotal - 6800],
    ]);
    const accounts = await cloudAsCounter.get<{ id: string; balance: number }[]>('/credit-accounts');
    expect(accounts.find((account) => account.id === 'credit-vikram-joshi')?.balance).toBe(10_000);
  });

  it("the regular's loyalty wallet pays with the OTP sent to the guest", async () => {
    const { page } = counter();
    const { order, bill, dialog } = await payOneBill(page, ['101'], 'Loyalty Wallet');
    await dialog.getByLabel('Customer mobile').fill(REGULAR_PHONE);
    await dialog.getByText('Ananya Iyer has ₹350.00 in the wallet.').waitFor();
    const otpField = dialog.getByLabel('OTP from the customer');
    expect(await otpField.isDisabled()).toBe(true);
    const sent = page.waitForResponse((response) => /\/wallet-otp$/.test(new URL(response.url()).pathname) && response.ok());
    await dialog.getByRole('button', { name: 'Send OTP' }).click();
    await sent;
    await otpField.fill(await cloud.walletOtp(REGULAR_PHONE));
    await dialog.getByRole('button', { name: `Take ₹${bill.grandTotal.toFixed(2)} and settle` }).click();
    await closePaidWindow(page);
    const paid = await billOf(order, bill.id);
    expect(paid.payments!.map((payment) => [payment.mode, payment.amount])).toEqual([['LOYALTY_WALLET', bill.grandTotal]]);
  });

  it("today's bills: found by number, printed again and its payment mode changed, each with the manager's approval", async () => {
    const { page, context } = counter();
    expect(cashBill).toBeDefined();
    const { order, bill } = cashBill!;
    await watchPrintDialogs(context);
    await page.goto(new URL('/bills', page.url()).toString());
    await page.getByLabel('Bill number, guest, phone or amount').fill(bill.invoiceNumber);
    const rows = page.getByRole('list', { name: 'Bills of today' }).getByRole('button');
    await expect.poll(() => rows.allTextContents()).toEqual([expect.stringContaining(bill.invoiceNumber)]);
    await rows.first().click();
    const window = page.getByRole('dialog', { name: `Bill ${bill.invoiceNumber}` });
    await window.waitFor();

    await window.getByRole('button', { name: 'Print again' }).click();
    await approveWithPin(page, 'Reprint bill', manager);
    await expect.poll(() => printedSheets(page)).toEqual([expect.stringContaining(`** DUPLICATE ** Bill No: ${bill.invoiceNumber}`)]);

    await window.getByRole('button', { name: 'Wrong mode?' }).click();
    const change = page.getByRole('dialog', { name: 'Change the payment mode' });
    await change.getByRole('radio', { name: 'Card' }).click();
    await change.getByLabel('Reason').fill('Guest paid by card, cashier pressed Cash');
    await change.getByRole('button', { name: 'Change to Card' }).click();
    await approveWithPin(page, 'Edit printed bill', manager);
    await toast(page, 'Payment mode changed').waitFor();
    await change.waitFor({ state: 'detached' });
    await expect.poll(() => window.locator('.bill-window__mode').allTextContents()).toEqual(['Card']);
    const corrected = await billOf(order, bill.id);
    expect(corrected.payments!.filter((payment) => payment.status === 'SUCCESS').map((payment) => payment.mode)).toEqual(['CARD_EDC']);
  });
});
