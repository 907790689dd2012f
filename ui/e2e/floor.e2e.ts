// The floor plan as the counter runs it, in Chromium against a real
// pantrova-cloud seeded with the demo outlet: a table from free to paid and
// clean, orders transferred and merged while a second terminal watches the
// tiles change live, and a guest's table call answered from the inbox.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { quickEntry } from './support/billing';
import { openCounterContext } from './support/browser';
import { demoStaff, pairCounter, signIn } from './support/counter';
import { counterSuite } from './support/suite';

const cashier = demoStaff().Cashier!;
const { cloud, counter, cloudAsCounter } = counterSuite();
// Live changes arrive within this; nothing here waits for a clock.
const EVENT_CEILING_MS = 30_000;

interface Payment {
  mode: string;
  amount: number;
  tendered?: number;
  changeGiven: number;
}
interface Invoice {
  id: string;
  grandTotal: number;
  payments: Payment[];
}
interface Order {
  id: string;
  status: string;
  tableCode?: string | null;
  pax?: number;
  items: { itemNameSnapshot: string; status: string }[];
  invoices?: { id: string }[];
}
interface TableCall {
  id: string;
  callType: string;
  status: string;
  tableCode: string | null;
}

// A table's tile by its code ("Table T1" is not "Table T10").
const tile = (page: Page, code: string) => page.getByRole('button', { name: new RegExp(`^Table ${code},`) });
// The tile once its name reads `name` whole, as a screen reader hears it.
const tileNamed = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const escaped = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const toast = (page: Page, text: string) => page.getByRole('status').filter({ hasText: new RegExp(`^${escaped(text)}`) });
const rupees = (text: string) => Number(text.replace(/[₹,]/g, ''));

async function onFloor(page: Page): Promise<void> {
  if (new URL(page.url()).pathname !== '/floor') await page.getByRole('link', { name: 'Floor Map' }).click();
  await page.waitForURL((url) => url.pathname === '/floor');
  await tile(page, 'T1').waitFor();
}

// From the floor: the table's order by a tap, one dish by short code, and a KOT.
async function runTable(page: Page, code: string, shortCode: string): Promise<void> {
  await onFloor(page);
  await tile(page, code).click();
  await page.getByRole('heading', { name: `Table ${code}`, exact: true }).waitFor();
  await quickEntry(page, shortCode);
  await page.getByRole('region', { name: 'Cart' }).getByRole('listitem').first().waitFor();
  await page.keyboard.press('F2');
  await toast(page, 'KOT sent · 1 item').waitFor();
}

// A table's actions by a right-click on its tile, then one of them.
async function tableAction(page: Page, code: string, action: string): Promise<void> {
  await tile(page, code).click({ button: 'right' });
  const actions = page.getByRole('dialog', { name: `Table ${code}`, exact: true });
  await actions.getByRole('button', { name: action, exact: true }).click();
  await actions.waitFor({ state: 'detached' });
}

// A table in a move dialog's picker by its code: "T5 4 seats", "T2 ₹189.00".
const pickerTable = (page: Page, dialog: string, code: string) =>
  page.getByRole('dialog', { name: dialog, exact: true }).getByRole('button', { name: new RegExp(`^${code} `) });

// The demo seed names its tables' ids after their codes.
const tableId = (code: string) => `table-${code.toLowerCase()}`;

// The latest order the cloud holds for a table.
const orderOf = async (code: string): Promise<Order> => {
  const rows = await cloud.rows<{ document: string }>(
    `SELECT document FROM orders WHERE table_id = '${tableId(code)}' ORDER BY created_at DESC LIMIT 1`,
  );
  if (!rows[0]) throw new Error(`no order on table ${code}`);
  return JSON.parse(rows[0].document) as Order;
};

describe('the floor plan', () => {
  beforeAll(async () => {
    const { page } = counter();
    await pairCounter(page, await cloud.pairCode());
    await signIn(page, cashier);
    // The billing screen's tour is not what these cases are about.
    await page.evaluate(() => localStorage.setItem('pantrova.coach.counter.billing', 'done'));
  });

  it('a dine-in table from free through KOT, bill and cash with change to paid, then clean', async () => {
    const { page } = counter();
    await onFloor(page);
    await tileNamed(page, 'Table T3, Vacant, 4 seats').waitFor();
    await runTable(page, 'T3', '101');
    await page.keyboard.press('F4');
    await toast(page, 'Bill printed').waitFor();

    await page.keyboard.press('F8');
    const dialog = page.getByRole('dialog');
    // The bill is printed already: the window opens on its payment.
    await page.getByRole('heading', { name: /^Settle · / }).waitFor();
    await dialog.getByLabel('Cash received').waitFor();
    const summary = (await dialog.getByRole('region', { name: 'Bill summary' }).textContent()) ?? '';
    const total = rupees(/Total(₹[\d,.]+)/.exec(summary)![1]!);
    expect(total).toBeLessThan(500);
    const changeGiven = (50_000 - Math.round(total * 100)) / 100;
    const change = `₹${changeGiven.toFixed(2)}`;

    // The guest hands over ₹500, tapped on the keypad.
    const keypad = dialog.getByRole('group', { name: 'Keypad' });
    for (const key of '500') await keypad.getByRole('button', { name: key, exact: true }).click();
    expect(await dialog.getByLabel('Cash received').inputValue()).toBe('500');
    await expect.poll(() => dialog.getByText('Change to return').textContent()).toBe(`Change to return ${change}`);
    await dialog.getByRole('button', { name: `Take ₹${total.toFixed(2)} and settle` }).click();
    // One bill, paid whole: the change shows on the paid screen, not in a toast.
    await page.getByRole('heading', { name: 'Paid · Table T3' }).waitFor();
    expect(await dialog.locator('.paid-screen__change').textContent()).toBe(`Return change ${change}`);

    const order = await orderOf('T3');
    expect(order.status).toBe('SETTLED');
    const invoice = await cloudAsCounter.get<Invoice>(`/invoices/${order.invoices![0]!.id}`);
    expect(invoice.payments.map(({ mode, amount, tendered, changeGiven }) => ({ mode, amount, tendered, changeGiven }))).toEqual([
      { mode: 'CASH', amount: total, tendered: 500, changeGiven },
    ]);

    // Done goes back to the floor, where the table waits to be cleared.
    await dialog.getByRole('button', { name: 'Done' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.waitForURL((url) => url.pathname === '/floor');
    await tileNamed(page, 'Table T3, Paid · Clear, 4 seats').waitFor();
    await tile(page, 'T3').click();
    await toast(page, 'T3 is ready for guests').waitFor();
    await tileNamed(page, 'Table T3, Vacant, 4 seats').waitFor();
    const [stored] = await cloud.rows<{ status: string }>(`SELECT status FROM floor_tables WHERE table_id = '${tableId('T3')}'`);
    expect(stored?.status).toBe('VACANT');
  });

  it('a transfer and a merge on one terminal change the tiles of another live', async () => {
    const { page, browser } = counter();
    const watcher = await openCounterContext(browser, cloud.baseUrl);
    try {
      const other = watcher.page;
      await pairCounter(other, await cloud.pairCode());
      await signIn(other, cashier);
      await onFloor(other);
      // Gone if the page loads again: every change below must come live.
      await other.evaluate(() => Object.assign(window, { sameFloorPage: true }));

      await runTable(page, 'T1', '101');
      await runTable(page, 'T2', '102');
      await onFloor(page);
      const running = (code: string) => page.getByRole('button', { name: new RegExp(`^Table ${code}, Running, `) });
      await running('T1').waitFor();
      await running('T2').waitFor();
      const [first, second] = [await orderOf('T1'), await orderOf('T2')];
      const t1 = (await running('T1').getAttribute('aria-label'))!;
      await tileNamed(other, t1).waitFor({ timeout: EVENT_CEILING_MS });
      await tileNamed(other, 'Table T5, Vacant, 4 seats').waitFor();

      // T1's order moves to the free T5; T1 is free again.
      await tableAction(page, 'T1', 'Transfer');
      await pickerTable(page, 'Transfer Table T1', 'T5').click();
      await page.getByRole('dialog', { name: 'Transfer Table T1' }).getByRole('button', { name: 'Move to T5' }).click();
      await toast(page, 'Table T1 moved to T5').waitFor();
      await tileNamed(other, t1.replace('Table T1,', 'Table T5,')).waitFor({ timeout: EVENT_CEILING_MS });
      await tileNamed(other, 'Table T1, Vacant, 2 seats').waitFor({ timeout: EVENT_CEILING_MS });
      expect((await orderOf('T5')).id).toBe(first.id);

      // T2 merges into T5: one order with both dishes and all the guests; T2 is free.
      await tableAction(page, 'T5', 'Merge');
      await pickerTable(page, 'Merge into Table T5', 'T2').click();
      await page.getByRole('dialog', { name: 'Merge into Table T5' }).getByRole('button', { name: 'Merge 1 table' }).click();
      await toast(page, 'T2 merged into Table T5').waitFor();
      await tileNamed(other, 'Table T2, Vacant, 2 seats').waitFor({ timeout: EVENT_CEILING_MS });
      const merged = await cloudAsCounter.get<Order & { grandTotal: number }>(`/orders/${first.id}`);
      expect(merged.items.map((item) => item.itemNameSnapshot).sort()).toEqual(
        [...first.items, ...second.items].map((item) => item.itemNameSnapshot).sort(),
      );
      const guests = (first.pax ?? 0) + (second.pax ?? 0);
      expect(merged.pax).toBe(guests);
      const mergedTile = new RegExp(`^Table T5, Running, ${guests} guests, ₹${Math.round(merged.grandTotal).toLocaleString('en-IN')}$`);
      await other.getByRole('button', { name: mergedTile }).waitFor({ timeout: EVENT_CEILING_MS });
      expect((await orderOf('T2')).status).toBe('CANCELLED');
      expect(await other.evaluate(() => (window as { sameFloorPage?: boolean }).sameFloorPage)).toBe(true);
    } finally {
      await watcher.context.close();
    }
  });

  it('a guest’s table call: a warning toast, the inbox’s table calls, and answered there', async () => {
    const { page } = counter();
    await onFloor(page);
    const calls = page.getByRole('dialog', { name: 'Notifications' }).getByRole('region', { name: 'Table calls' });
    const callOf = (title: string) => calls.getByRole('listitem', { name: title, exact: true });

    await cloud.tableCall('T4', 'WATER');
    const arrived = toast(page, 'Table T4: Water');
    await arrived.waitFor({ timeout: EVENT_CEILING_MS });
    expect(await arrived.getAttribute('class')).toContain('toast--warning');
    await page.getByRole('button', { name: 'Notifications, 1 need attention' }).click();
    expect(await callOf('Table T4').textContent()).toMatch(/^Table T4Water · .* ago/);

    // "On it": the call is no longer open, so it leaves the list.
    await callOf('Table T4').getByRole('button', { name: 'On it' }).click();
    await calls.waitFor({ state: 'detached', timeout: EVENT_CEILING_MS });

    // A second call arrives while the drawer is open; "Done" resolves it.
    await cloud.tableCall('T4', 'BILL');
    await toast(page, 'Table T4: Bill Please').waitFor({ timeout: EVENT_CEILING_MS });
    await callOf('Table T4').waitFor({ timeout: EVENT_CEILING_MS });
    expect(await callOf('Table T4').textContent()).toContain('Bill Please · ');
    await callOf('Table T4').getByRole('button', { name: 'Done' }).click();
    await calls.waitFor({ state: 'detached', timeout: EVENT_CEILING_MS });

    expect(await cloudAsCounter.get<TableCall[]>('/table-calls?status=OPEN')).toEqual([]);
    const answered = await cloudAsCounter.get<TableCall[]>('/table-calls');
    expect(answered.map(({ callType, status, tableCode }) => ({ callType, status, tableCode }))).toEqual([
      { callType: 'WATER', status: 'ACKNOWLEDGED', tableCode: 'T4' },
      { callType: 'BILL', status: 'RESOLVED', tableCode: 'T4' },
    ]);
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Notifications', exact: true }).waitFor();
  });
});
