// The billing screen never loses a cart and never cooks a dish twice, in
// Chromium against a real pantrova-cloud: the cart over a reload and a cloud
// that is away, two terminals opening one table, KOT pressed three times,
// answers lost on the way back, and what a KOT prints in either print mode.
import type { Browser, BrowserContext, Page, Route } from 'playwright-core';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium, openCounterContext } from './support/browser';
import { CloudService } from './support/cloud';
import { demoStaff, pairCounter, recordApiCalls, signIn } from './support/counter';
import { printedSheets, watchPrintDialogs } from './support/printWatch';
import { printedWords, VirtualPrinter } from './support/virtualPrinter';

const cashier = demoStaff().Cashier!;
const cloud = new CloudService();
const printer = new VirtualPrinter();
let browser: Browser;
let main: Terminal;
let mainNews: LateNews;

const NEW_ORDER = /^\/api\/v1\/orders$/;
const MORE_ITEMS = /^\/api\/v1\/orders\/[^/]+\/items$/;
const NETWORK_FAILURE = 'Cannot reach the server. Check your connection.';
const TABLE_TAKEN = 'Another terminal just opened this table. Its order is loaded now; your items are still in the cart.';

// The demo dishes these cases order, by short code.
const DISHES = {
  '101': { id: 'item-tomato-shorba', name: 'Tomato Dhaniya Shorba' },
  '102': { id: 'item-chicken-manchow', name: 'Chicken Manchow Soup' },
  '103': { id: 'item-hara-bhara-kebab', name: 'Hara Bhara Kebab' },
  '104': { id: 'item-crispy-corn', name: 'Crispy Corn Pepper Salt' },
  '205': { id: 'item-tandoori-mushroom', name: 'Tandoori Mushroom' },
} as const;
type ShortCode = keyof typeof DISHES;

interface Terminal {
  context: BrowserContext;
  page: Page;
  calls: string[];
}

// A counter of its own (its own browser profile), paired as a terminal of
// the outlet and signed in as the cashier. The billing tour is taken as seen.
async function openTerminal(): Promise<Terminal> {
  const { context, page } = await openCounterContext(browser, cloud.baseUrl);
  await context.addInitScript(() => localStorage.setItem('pantrova.coach.counter.billing', 'done'));
  const calls = recordApiCalls(page);
  await pairCounter(page, await cloud.pairCode());
  await signIn(page, cashier);
  return { context, page, calls };
}

const search = (page: Page) => page.getByLabel('Shortcode or item name');
const cart = (page: Page) => page.getByRole('region', { name: 'Cart' });
const sentItems = (page: Page) => page.getByRole('list', { name: 'Sent items' });
const toast = (page: Page, text: string) => page.getByText(text, { exact: true }).first();

async function openTable(page: Page, tableId: string): Promise<void> {
  await page.goto(`${cloud.baseUrl}/billing/table/${tableId}`);
  await search(page).waitFor();
}

// By short code and Enter, as a cashier adds a dish.
async function addDish(page: Page, code: ShortCode): Promise<void> {
  await search(page).fill(code);
  await search(page).press('Enter');
  await cart(page).getByText(DISHES[code].name).waitFor();
}

// The names of the dishes in the cart, in the order of DISHES.
async function cartDishes(page: Page): Promise<string[]> {
  if ((await cart(page).count()) === 0) return [];
  const names = Object.values(DISHES).map((dish) => dish.name);
  const text = (await cart(page).textContent()) ?? '';
  return names.filter((name) => text.includes(name));
}

// A KOT's toast, then the cart left empty.
async function kotSent(page: Page, items: number): Promise<void> {
  await toast(page, `KOT sent · ${items} ${items === 1 ? 'item' : 'items'}`).waitFor();
  await cart(page).waitFor({ state: 'detached' });
}

// The screen shows these dishes as sent, once each, and nothing in the cart.
async function showsSent(page: Page, codes: ShortCode[]): Promise<void> {
  for (const code of codes) await sentItems(page).getByText(DISHES[code].name, { exact: true }).waitFor();
  await cart(page).waitFor({ state: 'detached' });
  const names = await sentItems(page).getByRole('listitem').allTextContents();
  expect(names.length).toBe(codes.length);
}

interface StoredOrder {
  id: string;
  kots: { id: string }[];
  items: { id: string; menuItemId: string; kotId?: string | null; status: string }[];
}

async function tableOrders(tableId: string): Promise<StoredOrder[]> {
  const rows = await cloud.rows<{ document: string }>(
    `SELECT document FROM orders WHERE table_id = '${tableId}' ORDER BY created_at`,
  );
  return rows.map((row) => JSON.parse(row.document) as StoredOrder);
}

// What the cloud holds for a table: per order, per KOT, the dishes it sent
// (by short code); dishes on no KOT come last as "unsent".
async function kitchenTickets(tableId: string): Promise<string[][][]> {
  const codeOf = (menuItemId: string) =>
    (Object.keys(DISHES) as ShortCode[]).find((code) => DISHES[code].id === menuItemId) ?? menuItemId;
  return (await tableOrders(tableId)).map((order) => {
    const tickets = order.kots.map((kot) =>
      order.items.filter((item) => item.kotId === kot.id).map((item) => codeOf(item.menuItemId)),
    );
    const unsent = order.items.filter((item) => !item.kotId);
    return unsent.length > 0 ? [...tickets, ['unsent']] : tickets;
  });
}

// F2, and the page sends this call; the cloud carries it out, and its
// answer never comes back: the page sees a broken connection. Resolves with
// the status the cloud gave; the route is gone by then.
async function pressKotLosingAnswer({ page, calls }: Terminal, pattern: RegExp): Promise<number> {
  let reachedCloud: (status: number) => void = () => {};
  let failed: (error: unknown) => void = () => {};
  const from = calls.length;
  let ceiling: NodeJS.Timeout | undefined;
  const reached = new Promise<number>((done, fail) => {
    reachedCloud = done;
    failed = fail;
    ceiling = setTimeout(() => {
      void page
        .locator('.toast')
        .allTextContents()
        .catch(() => [])
        .then((toasts) =>
          fail(new Error(`F2 sent no ${pattern}; the page called ${calls.slice(from).join(', ')}; toasts: ${toasts.join(' | ')}`)),
        );
    }, 30_000);
  });
  let lost = false;
  const handler = async (route: Route) => {
    const request = route.request();
    if (lost || request.method() !== 'POST' || !pattern.test(new URL(request.url()).pathname)) {
      await route.fallback();
      return;
    }
    lost = true;
    try {
      const answer = await route.fetch();
      await route.abort('failed');
      reachedCloud(answer.status());
    } catch (error) {
      failed(error);
    }
  };
  await page.route('**/api/v1/orders**', handler);
  try {
    // The screen takes one action at a time: the KOT before must have ended.
    await page.locator('[data-guide="kot"]:not([aria-busy="true"])').waitFor();
    await page.keyboard.press('F2');
    return await reached;
  } finally {
    clearTimeout(ceiling);
    await page.unroute('**/api/v1/orders**', handler);
  }
}

// The live channel of a page, whose messages from the cloud can be held back
// and then delivered in order, as news that is late.
interface LateNews {
  hold(): void;
  deliver(): void;
}

async function lateNews(page: Page): Promise<LateNews> {
  let holding = false;
  const held: (() => void)[] = [];
  await page.routeWebSocket('**/ws/v1/outlet**', (socket) => {
    const cloudSide = socket.connectToServer();
    cloudSide.onMessage((message) => (holding ? held.push(() => socket.send(message)) : socket.send(message)));
  });
  return {
    hold: () => (holding = true),
    deliver: () => {
      holding = false;
      for (const send of held.splice(0)) send();
    },
  };
}

beforeAll(async () => {
  await cloud.start();
  await printer.start();
  browser = await launchChromium();
  // The first device paired takes the main counter, the outlet's print agent.
  main = await openTerminal();
  mainNews = await lateNews(main.page);
});

afterAll(async () => {
  await browser?.close();
  await printer.dispose();
  await cloud.dispose();
});

describe('the cart is never lost', () => {
  it('survives a reload of the page and a KOT while the cloud is away, then sends once', async () => {
    const { page } = main;
    await openTable(page, 'table-t1');
    await addDish(page, '101');
    await addDish(page, '104');
    await page.reload();
    await search(page).waitFor();
    await cart(page).getByText(DISHES['104'].name).waitFor();
    expect(await cartDishes(page)).toEqual([DISHES['101'].name, DISHES['104'].name]);
    expect(await page.evaluate(() => localStorage.getItem('pantrova-pos-carts'))).toContain(DISHES['101'].id);

    await cloud.stop();
    await search(page).focus();
    await page.keyboard.press('F2');
    await toast(page, NETWORK_FAILURE).waitFor({ timeout: 60_000 });
    expect(await cartDishes(page)).toEqual([DISHES['101'].name, DISHES['104'].name]);

    await cloud.start();
    await page.locator('.connection-chip', { hasText: 'Online' }).waitFor({ timeout: 60_000 });
    await search(page).focus();
    await page.keyboard.press('F2');
    await kotSent(page, 2);
    expect(await kitchenTickets('table-t1')).toEqual([[['101', '104']]]);
  });
});

describe('two terminals on one table', () => {
  it('keeps the second cart when the first terminal opened the table, and adds it to that order', async () => {
    const other = await openTerminal();
    try {
      const news = await lateNews(other.page);
      await openTable(other.page, 'table-t2');
      await addDish(other.page, '102');
      // The news of the first terminal's order reaches the second one a
      // moment too late: after it has pressed KOT.
      news.hold();
      await openTable(main.page, 'table-t2');
      await addDish(main.page, '101');
      await main.page.keyboard.press('F2');
      await kotSent(main.page, 1);

      await other.page.getByRole('button', { name: /^KOT/ }).click();
      await toast(other.page, TABLE_TAKEN).waitFor();
      news.deliver();
      // The first terminal's order is on the screen now, the cart still there.
      await sentItems(other.page).getByText(DISHES['101'].name).waitFor();
      expect(await cartDishes(other.page)).toEqual([DISHES['102'].name]);

      await search(other.page).focus();
      await other.page.keyboard.press('F2');
      await kotSent(other.page, 1);
      expect(await kitchenTickets('table-t2')).toEqual([[['101'], ['102']]]);
    } finally {
      await other.context.close();
    }
  });
});

describe('KOT pressed again', () => {
  it('sends one order and one KOT when F2 is pressed three times fast', async () => {
    const { page, calls } = main;
    await openTable(page, 'table-t3');
    await addDish(page, '101');
    // The new order is held on its way until every press is in, so that the
    // presses all land while the first send is still out.
    let release: () => void = () => {};
    const held = new Promise<void>((done) => (release = done));
    const holdOrder = async (route: Route) => {
      if (route.request().method() === 'POST') await held;
      await route.fallback();
    };
    await page.route('**/api/v1/orders', holdOrder);
    const from = calls.length;
    await search(page).focus();
    for (let press = 0; press < 3; press += 1) await page.keyboard.press('F2');
    release();
    await kotSent(page, 1);
    await page.unroute('**/api/v1/orders', holdOrder);
    expect(calls.slice(from).filter((call) => call.startsWith('POST /orders'))).toEqual(['POST /orders']);
    expect(await kitchenTickets('table-t3')).toEqual([[['101']]]);
  });
});

// The live news of the order is held back until after the retry, so that the
// retry itself is what must not cook anything twice. A send of more items goes
// to an order whose first KOT was the dish 101.
describe('an answer lost on the way, retried', () => {
  afterEach(() => mainNews.deliver());
  it.each([
    { name: 'makes no second order and no second KOT', tableId: 'table-t4', lost: NEW_ORDER, dish: '101', added: null },
    { name: 'makes no second KOT of more items', tableId: 'table-t5', lost: MORE_ITEMS, dish: '104', added: null },
    { name: 'takes the new order it made as its own when a dish was added', tableId: 'table-t6', lost: NEW_ORDER, dish: '101', added: '104' },
    { name: 'sends only the dish added after more items were lost', tableId: 'table-t7', lost: MORE_ITEMS, dish: '102', added: '103' },
  ] as const)('$name', async ({ tableId, lost, dish, added }) => {
    const { page } = main;
    await openTable(page, tableId);
    const first: ShortCode[] = lost === MORE_ITEMS ? ['101'] : [];
    if (lost === MORE_ITEMS) {
      await addDish(page, '101');
      await page.keyboard.press('F2');
      await kotSent(page, 1);
    }
    await addDish(page, dish);
    mainNews.hold();
    expect(await pressKotLosingAnswer(main, lost)).toBe(lost === NEW_ORDER ? 201 : 200);
    await toast(page, NETWORK_FAILURE).waitFor();
    expect(await cartDishes(page)).toEqual([DISHES[dish].name]);
    expect(await kitchenTickets(tableId)).toEqual([[...first.map((code) => [code]), [dish]]]);

    // The toast counts what this press added: the dish added since, or else
    // the retried dish, whose first KOT nobody was told of.
    if (added) await addDish(page, added);
    await page.keyboard.press('F2');
    await kotSent(page, 1);
    mainNews.deliver();
    const all: ShortCode[] = added ? [...first, dish, added] : [...first, dish];
    await showsSent(page, all);
    expect(await kitchenTickets(tableId)).toEqual([all.map((code) => [code])]);
  });
});

describe('an answer lost on the way, the news of it on time', () => {
  it('shows what reached the kitchen once, counts it once, and has nothing more to send', async () => {
    const { page } = main;
    await openTable(page, 'table-t8');
    await addDish(page, '101');
    expect(await pressKotLosingAnswer(main, NEW_ORDER)).toBe(201);
    await toast(page, NETWORK_FAILURE).waitFor();
    await showsSent(page, ['101']);
    // ₹180 and 5 % GST.
    expect(await page.locator('.totals__row--grand').textContent()).toBe('Grand total₹189.00');

    await addDish(page, '104');
    expect(await pressKotLosingAnswer(main, MORE_ITEMS)).toBe(200);
    await showsSent(page, ['101', '104']);
    await page.keyboard.press('F2');
    await toast(page, 'Nothing new to send to the kitchen').waitFor();
    expect(await kitchenTickets('table-t8')).toEqual([[['101'], ['104']]]);
  });
});

interface StoredJob {
  printerId: string;
  jobType: string;
  status: string;
  escposBase64: string | null;
}

// The print jobs of an order's KOTs, by printer.
async function kotJobs(tableId: string): Promise<Record<string, StoredJob>> {
  const [order] = await tableOrders(tableId);
  const kotIds = new Set(order!.kots.map((kot) => kot.id));
  const rows = await cloud.rows<{ record: string }>('SELECT record FROM printing_jobs ORDER BY rowid');
  const jobs = rows.map((row) => JSON.parse(row.record) as StoredJob & { refId: string });
  return Object.fromEntries(jobs.filter((job) => kotIds.has(job.refId)).map((job) => [job.printerId, job]));
}

describe('what a KOT prints', () => {
  it("through the outlet's print agent: a job per station printer whose bytes print the station's dishes", async () => {
    const { page } = main;
    await openTable(page, 'table-r1');
    await addDish(page, '101');
    await addDish(page, '205');
    await page.keyboard.press('F2');
    await kotSent(page, 2);

    const jobs = await kotJobs('table-r1');
    expect(Object.keys(jobs).sort()).toEqual(['printer-kitchen', 'printer-tandoor']);
    // A browser counter is no print agent: the jobs wait for the desktop one.
    expect(Object.values(jobs).map((job) => [job.jobType, job.status])).toEqual([
      ['KOT', 'QUEUED'],
      ['KOT', 'QUEUED'],
    ]);
    const paper = async (printerId: string) =>
      printedWords(await printer.print(Buffer.from(jobs[printerId]!.escposBase64!, 'base64')));
    const kitchen = await paper('printer-kitchen');
    const tandoor = await paper('printer-tandoor');
    expect(kitchen).toContain(DISHES['101'].name);
    expect(kitchen).not.toContain(DISHES['205'].name);
    expect(tandoor).toContain(DISHES['205'].name);
    expect(tandoor).not.toContain(DISHES['101'].name);
  });

  it("through this computer's print dialog: the KOT's sheet is printed and its job acknowledged", async () => {
    const { page, context } = main;
    await cloud.setSetting('printMode', 'BROWSER');
    await watchPrintDialogs(context);
    await openTable(page, 'table-r2');
    await addDish(page, '101');
    await page.keyboard.press('F2');
    await kotSent(page, 1);

    await expect.poll(() => printedSheets(page), { timeout: 30_000 }).toHaveLength(1);
    expect((await printedSheets(page))[0]).toContain(DISHES['101'].name);
    await expect
      .poll(async () => Object.values(await kotJobs('table-r2')).map((job) => [job.printerId, job.status]), { timeout: 30_000 })
      .toEqual([['printer-kitchen', 'PRINTED']]);
  });
});
