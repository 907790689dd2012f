// The billing screen as a cashier works it, in Chromium against a real
// pantrova-cloud seeded with the demo outlet (it prints through the outlet's
// print agent, so every job waits in the agent's queue for the test to read):
// quick entry by short code, the dish dialog, KOT, Bill, the reprint and the
// cancellation a manager approves, a held course, no charge, and the keys.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page, Response } from 'playwright-core';
import { openQuickBill, quickEntry, searchField } from './support/billing';
import { approveWithPin, demoStaff, pairCounter, signIn } from './support/counter';
import { settle } from './support/screens';
import { counterSuite } from './support/suite';

const cashier = demoStaff().Cashier!;
const manager = demoStaff().Manager!;
const { cloud, counter, calls, cloudAsCounter } = counterSuite();

interface OrderItem {
  id: string;
  itemNameSnapshot: string;
  variantNameSnapshot?: string | null;
  quantity: number;
  status: string;
  courseNumber: number;
  courseStatus: string;
  kotId?: string | null;
  isNc?: boolean;
  ncReason?: string | null;
  lineTotal: number;
  modifiers?: { name?: string; nameSnapshot?: string }[];
}
interface Kot {
  id: string;
  kotNumber: number | string;
  kind?: string;
  cancelled?: boolean;
  items?: { id: string }[];
}
interface Order {
  id: string;
  status: string;
  tokenNumber?: number | null;
  items: OrderItem[];
  kots: Kot[];
  invoices?: { id: string; invoiceNumber: string }[];
}
interface PrintJob {
  jobType: string;
  printerName: string | null;
  refId: string | null;
  orderId: string | null;
  document: { lines: { text: string }[] };
}

const cartLines = (page: Page) => page.getByRole('region', { name: 'Cart' }).getByRole('listitem');
const sentItems = (page: Page) => page.getByRole('list', { name: 'Sent items' }).getByRole('listitem');
// A toast saying `text` ("Token 1" is not "Token 12").
const toast = (page: Page, text: string) =>
  page.getByRole('status').filter({ hasText: new RegExp(`${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(?!\\d)`) });
// The KOT of a new order names its token when it got one, which also tells
// this order's toast from an earlier case's.
const newOrderKotToast = (page: Page, order: Order, count: string) =>
  toast(page, `KOT sent · ${count}${order.tokenNumber ? ` · Token ${order.tokenNumber}` : ''}`);

// The order a call under /api/v1 answered with, once it answers.
function answeredOrder(page: Page, method: string, path: RegExp): Promise<Order> {
  return page
    .waitForResponse((response: Response) => response.request().method() === method && path.test(new URL(response.url()).pathname))
    .then(async (response) => {
      expect(response.status()).toBeLessThan(300);
      return (await response.json()) as Order;
    });
}
const createdOrder = (page: Page) => answeredOrder(page, 'POST', /^\/api\/v1\/orders$/);

// A fresh quick order: what an earlier case left open closed, "New bill"
// when the screen holds an order, then an empty cart.
async function newQuickBill(page: Page): Promise<void> {
  while ((await page.getByRole('dialog').count()) > 0) {
    await page.keyboard.press('Escape');
    await settle(page);
  }
  const newBill = page.getByRole('button', { name: 'New bill' });
  if (await newBill.isVisible()) await newBill.click();
  await page.getByText('No items yet').waitFor();
}

const agentJobs = () => cloudAsCounter.get<PrintJob[]>('/print-jobs/pending');
const jobText = (job: PrintJob) => job.document.lines.map((line) => line.text).join('\n');

describe('the billing screen', () => {
  beforeAll(async () => {
    const { page } = counter();
    await pairCounter(page, await cloud.pairCode());
    await signIn(page, cashier);
    await openQuickBill(page);
  });

  it('quick bill by short code: 101*2 and Enter, KOT by F2, a second KOT of further items', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '101*2');
    await expect.poll(() => cartLines(page).count()).toBe(1);
    expect(await cartLines(page).first().textContent()).toContain('Tomato Dhaniya Shorba');
    expect(await page.getByLabel('Quantity of Tomato Dhaniya Shorba').textContent()).toBe('2');
    expect(await searchField(page).inputValue()).toBe('');

    const created = createdOrder(page);
    await page.keyboard.press('F2');
    const order = await created;
    await newOrderKotToast(page, order, '1 item').waitFor();
    await expect.poll(() => sentItems(page).count()).toBe(1);
    expect(await sentItems(page).first().textContent()).toMatch(/^2×.*Tomato Dhaniya Shorba/);
    expect(await cartLines(page).count()).toBe(0);

    await quickEntry(page, '102');
    await quickEntry(page, '103*3');
    await expect.poll(() => cartLines(page).count()).toBe(2);
    const added = answeredOrder(page, 'POST', new RegExp(`^/api/v1/orders/${order.id}/items$`));
    await page.getByRole('button', { name: /^KOT/ }).click();
    await added;
    await toast(page, 'KOT sent · 2 items').waitFor();
    await expect.poll(() => sentItems(page).count()).toBe(3);

    const stored = await cloudAsCounter.get<Order>(`/orders/${order.id}`);
    const kots = stored.kots.filter((kot) => (kot.kind ?? 'ORDER') === 'ORDER');
    expect(kots).toHaveLength(2);
    const kotOf = (name: string) => stored.items.find((item) => item.itemNameSnapshot === name)?.kotId;
    expect(kotOf('Tomato Dhaniya Shorba')).toBe(kots[0]!.id);
    expect([kotOf('Chicken Manchow Soup'), kotOf('Hara Bhara Kebab')]).toEqual([kots[1]!.id, kots[1]!.id]);
    // Each KOT waits for the print agent once, for the soups' station printer.
    const jobs = await agentJobs();
    for (const kot of kots) {
      const printers = jobs.filter((job) => job.jobType === 'KOT' && job.refId === kot.id).map((job) => job.printerName);
      expect(printers).toEqual(['Main Kitchen KOT Printer']);
    }

    await page.getByRole('button', { name: 'Order actions' }).click();
    for (const kot of kots) await page.getByRole('menuitem', { name: `Reprint KOT ${kot.kotNumber}` }).waitFor();
    await page.keyboard.press('Escape');
  });

  it('a dish with sizes and a mandatory side: the dish dialog, the side switched, Add with its amount', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '509');
    const dialog = page.getByRole('dialog', { name: 'Chicken Dum Biryani' });
    await dialog.waitFor();
    const option = (name: string) => dialog.getByRole('button', { name: new RegExp(`^${name}`) });
    const pressed = async (name: string) => (await option(name).getAttribute('aria-pressed')) === 'true';
    const submit = dialog.getByRole('button', { name: /^Add/ });

    // Takeaway prices of the sizes; the first size and the free side are chosen to start with.
    expect([await option('Half').textContent(), await option('Full').textContent()]).toEqual(['Half₹240', 'Full₹390']);
    expect([await pressed('Half'), await pressed('Full')]).toEqual([true, false]);
    expect(await dialog.getByRole('group', { name: /Served with/ }).textContent()).toContain('choose 1');
    expect(await pressed('Boondi raita')).toBe(true);
    expect(await submit.textContent()).toBe('Add · ₹240.00');

    // The side switches, and tapping the chosen one keeps it: never empty.
    await option('Mirchi ka salan').click();
    expect([await pressed('Boondi raita'), await pressed('Mirchi ka salan')]).toEqual([false, true]);
    await option('Mirchi ka salan').click();
    expect(await pressed('Mirchi ka salan')).toBe(true);

    await option('Full').click();
    await option('Burani raita').click();
    expect(await submit.textContent()).toBe('Add · ₹420.00');
    await submit.click();
    await dialog.waitFor({ state: 'detached' });

    await expect.poll(() => cartLines(page).count()).toBe(1);
    const line = cartLines(page).first();
    expect(await line.textContent()).toContain('Chicken Dum Biryani (Full)');
    expect(await line.textContent()).toContain('Burani raita');
    expect(await line.textContent()).toContain('₹420.00');

    const created = createdOrder(page);
    await page.keyboard.press('F2');
    const order = await created;
    const item = order.items[0]!;
    expect([item.itemNameSnapshot, item.variantNameSnapshot, item.lineTotal]).toEqual(['Chicken Dum Biryani', 'Full', 420]);
    await newOrderKotToast(page, order, '1 item').waitFor();
  });

  it('Bill on a brand-new cart in one press, then the reprint a manager approves', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '110');
    await expect.poll(() => cartLines(page).count()).toBe(1);

    const created = createdOrder(page);
    const billed = page.waitForResponse((response) => /\/api\/v1\/orders\/[^/]+\/bill$/.test(response.url()));
    await page.keyboard.press('F4');
    const order = await created;
    const bill = (await (await billed).json()) as Order;
    await toast(page, 'Bill printed').waitFor();
    expect(order.kots).toHaveLength(1);
    expect(bill.status).toBe('BILLED');
    const invoice = bill.invoices![0]!;
    const billJobs = (await agentJobs()).filter((job) => job.refId === invoice.id).map((job) => [job.jobType, job.printerName]);
    expect(billJobs).toEqual([['BILL', 'Counter Bill Printer']]);

    // The cashier may not print a bill again: the manager approves on this counter.
    const reprint = page.getByRole('button', { name: /^Reprint bill/ });
    await reprint.waitFor();
    const from = calls().length;
    await reprint.click();
    const dialog = page.getByRole('dialog', { name: 'Reprint bill' });
    await dialog.waitFor();
    expect(await dialog.textContent()).toContain(`Reprint bill ${invoice.invoiceNumber}`);
    expect(calls().slice(from)).not.toContain(`POST /invoices/${invoice.id}/reprint`);
    await approveWithPin(page, 'Reprint bill', manager);
    await toast(page, 'Duplicate bill sent to the printer').waitFor();
    expect(calls().slice(from).filter((call) => call === `POST /invoices/${invoice.id}/reprint`)).toHaveLength(1);
    const duplicates = (await agentJobs()).filter((job) => job.jobType === 'DUPLICATE_BILL' && job.refId === invoice.id);
    expect(duplicates).toHaveLength(1);
  });

  it('cancelling a sent item with the manager’s approval gives the kitchen a cancellation slip', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '103');
    const created = createdOrder(page);
    await page.keyboard.press('F2');
    const order = await created;
    await newOrderKotToast(page, order, '1 item').waitFor();

    await page.getByRole('button', { name: 'Cancel Hara Bhara Kebab' }).click();
    const reason = page.getByRole('dialog', { name: 'Cancel Hara Bhara Kebab?' });
    await reason.waitFor();
    expect(await reason.textContent()).toContain('The KOT is already printed, so the kitchen gets a cancellation slip.');
    await reason.getByRole('button', { name: 'Guest changed mind' }).click();
    const cancelled = answeredOrder(page, 'POST', new RegExp(`^/api/v1/orders/${order.id}/items/[^/]+/cancel$`));
    await reason.getByRole('button', { name: 'Cancel item' }).click();
    await approveWithPin(page, 'Cancel KOT item', manager);
    const after = await cancelled;
    await toast(page, 'Hara Bhara Kebab cancelled').waitFor();
    await reason.waitFor({ state: 'detached' });
    expect(await sentItems(page).first().textContent()).toContain('Cancelled: Guest changed mind');

    const slips = after.kots.filter((kot) => kot.kind === 'CANCELLATION');
    expect(slips).toHaveLength(1);
    const slipJobs = (await agentJobs()).filter((job) => job.jobType === 'KOT' && job.refId === slips[0]!.id);
    expect(slipJobs.length).toBeGreaterThan(0);
    // The kitchen's large print wraps the name.
    const slip = slipJobs.map(jobText).join('\n');
    expect(slip).toContain('** CANCELLED **');
    expect(slip).toMatch(/CANCEL 1 x Hara Bhara\s+Kebab/);
  });

  it('a held course: KOT sends the rest, F2 again has nothing new, the fire icon sends the course', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '101');
    await quickEntry(page, '106');
    const dialog = page.getByRole('dialog', { name: 'Chicken 65' });
    await dialog.waitFor();
    await dialog.getByRole('button', { name: 'Main', exact: true }).click();
    await dialog.getByRole('switch', { name: /Hold this course/ }).check();
    await dialog.getByRole('button', { name: /^Add/ }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => cartLines(page).count()).toBe(2);
    expect(await cartLines(page).nth(1).textContent()).toContain('C2 held');

    const created = createdOrder(page);
    await page.keyboard.press('F2');
    const order = await created;
    await newOrderKotToast(page, order, '2 items').waitFor();
    const held = order.items.find((item) => item.itemNameSnapshot === 'Chicken 65')!;
    expect([held.courseNumber, held.courseStatus, held.kotId ?? null]).toEqual([2, 'HELD', null]);
    expect(order.kots).toHaveLength(1);

    const from = calls().length;
    await page.keyboard.press('F2');
    await toast(page, 'Nothing new to send to the kitchen').waitFor();
    expect(calls().slice(from).filter((call) => call.startsWith('POST '))).toEqual([]);

    const fired = answeredOrder(page, 'POST', new RegExp(`^/api/v1/orders/${order.id}/kots$`));
    await page.getByRole('button', { name: 'Fire this course' }).click();
    const after = await fired;
    await toast(page, 'Main sent to the kitchen').waitFor();
    expect(after.kots).toHaveLength(2);
    const firedItem = after.items.find((item) => item.id === held.id)!;
    expect(firedItem.kotId).toBe(after.kots[1]!.id);
    await expect.poll(() => page.getByRole('button', { name: 'Fire this course' }).count()).toBe(0);
  });

  it('no charge: F9 marks the cart, and the KOT the manager approves goes at ₹0', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '101');
    await expect.poll(() => cartLines(page).count()).toBe(1);
    await page.keyboard.press('F9');
    const dialog = page.getByRole('dialog', { name: 'No-charge items' });
    await dialog.waitFor();
    expect(await dialog.getByRole('checkbox', { name: '1 × Tomato Dhaniya Shorba' }).isChecked()).toBe(true);
    await dialog.getByRole('button', { name: 'Tasting' }).click();
    await dialog.getByRole('button', { name: 'Mark no-charge' }).click();
    await dialog.waitFor({ state: 'detached' });
    const line = cartLines(page).first();
    await expect.poll(() => line.textContent()).toContain('NC · Tasting');
    expect(await line.textContent()).toContain('₹0.00');

    const from = calls().length;
    const created = createdOrder(page);
    await page.keyboard.press('F2');
    const approval = page.getByRole('dialog', { name: 'No-charge KOT' });
    await approval.waitFor();
    expect(await approval.textContent()).toContain('1 × Tomato Dhaniya Shorba');
    // Asked before the order is sent: the cashier may not give food away alone.
    expect(calls().slice(from)).not.toContain('POST /orders');
    await approveWithPin(page, 'No-charge KOT', manager);
    const order = await created;
    await newOrderKotToast(page, order, '1 item').waitFor();
    const item = order.items[0]!;
    expect([item.isNc, item.ncReason, item.lineTotal]).toEqual([true, 'Tasting', 0]);
    expect(order.kots).toHaveLength(1);
    expect(await sentItems(page).first().textContent()).toContain('NC · Tasting');
  });

  it('typing in the dish search reaches no shortcut; F2 pressed there sends the KOT', async () => {
    const { page } = counter();
    await newQuickBill(page);
    await quickEntry(page, '101');
    await expect.poll(() => cartLines(page).count()).toBe(1);
    const at = page.url();
    const from = calls().length;
    await searchField(page).click();
    await page.keyboard.type('q');
    expect(await searchField(page).inputValue()).toBe('q');
    await page.keyboard.type('uick kot bill');
    expect(await searchField(page).inputValue()).toBe('quick kot bill');
    expect(page.url()).toBe(at);
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(calls().slice(from)).toEqual([]);
    await page.keyboard.press('Escape');
    expect(await searchField(page).inputValue()).toBe('');

    await page.keyboard.type('pan');
    const created = createdOrder(page);
    await page.keyboard.press('F2');
    await newOrderKotToast(page, await created, '1 item').waitFor();
    expect(await searchField(page).inputValue()).toBe('pan');
    expect(await searchField(page).evaluate((element) => element === document.activeElement)).toBe(true);
  });
});
