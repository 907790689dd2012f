// The counter as a cashier meets it at the screen sizes counters have: each
// screen checked by axe in both themes, laid out without wrapping, spilling
// or scrolling, photographed into build/screens/, and the keyboard and focus
// faults once found by hand reproduced.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { openQuickBill, quickEntry, searchField } from './support/billing';
import { chooseFromUserMenu, demoStaff, pairCounter, signIn, typePin, userMenu } from './support/counter';
import { settle, visitScreen, type VisitOptions } from './support/screens';
import { counterSuite } from './support/suite';

const cashier = demoStaff().Cashier!;
const { cloud, counter: browser, calls: apiCalls } = counterSuite();

// The sizes at which the reproductions run.
const REPRODUCTION_SIZES = [
  { width: 1024, height: 768 },
  { width: 1366, height: 768 },
] as const;

async function expectCleanScreen(page: Page, name: string, options?: VisitOptions): Promise<void> {
  expect(await visitScreen(page, name, options)).toEqual({ violations: [], faults: [] });
}

const ORDER_PANEL = 'section[aria-label="Order"]';
const ACTION_BUTTONS = '.order-actions .button';

const dots = (page: Page) => page.getByRole('img', { name: /digits entered/ });
const top = async (locator: Locator) => (await locator.boundingBox())?.y ?? Number.NaN;

// Whether the focus is inside the element.
const holdsFocus = (locator: Locator) => locator.evaluate((element) => element.contains(document.activeElement));

describe('the counter at counter sizes', () => {
  it('pairing screen: clean in both themes; a refused code moves nothing', async () => {
    const { page } = browser();
    await page.getByRole('heading', { name: 'Connect this terminal' }).waitFor();
    await expectCleanScreen(page, 'pairing');
    const connect = page.getByRole('button', { name: 'Connect' });
    const before = await top(connect);
    await page.getByLabel('Pairing code').fill('ZZZZZZ');
    await connect.click();
    await expect.poll(() => page.getByRole('alert').textContent()).not.toBe('');
    expect(await top(connect)).toBe(before);
    await expectCleanScreen(page, 'pairing-refused');
    await pairCounter(page, await cloud.pairCode());
  });

  it('lock screen: clean in both themes; a wrong PIN moves nothing', async () => {
    const { page } = browser();
    await expectCleanScreen(page, 'lock');
    for (const size of REPRODUCTION_SIZES) {
      await page.setViewportSize(size);
      await settle(page);
      const firstKey = page.getByRole('button', { name: '1', exact: true });
      const before = await top(firstKey);
      await typePin(page, '9090');
      await expect.poll(() => page.getByRole('alert').textContent()).not.toBe('');
      expect(await top(firstKey)).toBe(before);
    }
    await expectCleanScreen(page, 'lock-wrong-pin');
  });

  it.each(REPRODUCTION_SIZES)('lock screen at $width×$height: the disconnect question owns the keys', async (size) => {
    const { page } = browser();
    await page.setViewportSize(size);
    const disconnect = page.getByRole('button', { name: 'Disconnect this terminal' });
    await disconnect.click();
    const dialog = page.getByRole('dialog', { name: 'Disconnect this terminal?' });
    await dialog.waitFor();
    const logins = apiCalls().length;
    await page.keyboard.type('3333', { delay: 80 });
    await page.keyboard.press('Enter');
    expect(await dialog.isVisible()).toBe(true);
    expect(apiCalls().slice(logins)).not.toContain('POST /auth/pin-login');
    expect(await page.locator('.pin-pad__dots').getAttribute('aria-label')).toBe('0 of 4 digits entered');

    // Tab goes round inside the dialog only.
    for (let press = 0; press < 6; press += 1) {
      await page.keyboard.press('Tab');
      expect(await holdsFocus(dialog)).toBe(true);
    }
    // Enter on the focused "Cancel" presses it, and the focus goes back.
    await dialog.getByRole('button', { name: 'Cancel' }).focus();
    await page.keyboard.press('Enter');
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => disconnect.evaluate((element) => element === document.activeElement)).toBe(true);

    // Enter on a focused "Clock in or out" opens the clock view and back.
    const toggle = page.getByRole('button', { name: 'Clock in or out' });
    await toggle.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('heading', { name: 'Clock in or out' }).waitFor();
    await page.getByRole('button', { name: 'Back to sign in' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
  });

  it('shell: clean in both themes at every size, one line in the top bar', async () => {
    const { page } = browser();
    await page.locator('body').click({ position: { x: 5, y: 5 } }); // the focus off any button
    await signIn(page, cashier);
    await page.getByRole('button', { name: /^(No open shift|Shift: )/ }).waitFor();
    await expectCleanScreen(page, 'shell');
    // The bar's pop-overs and menu, open.
    for (const [button, name] of [
      [page.getByRole('button', { name: /printer|Printers/ }), 'printers'],
      [page.getByRole('button', { name: 'Help' }), 'help'],
      [userMenu(page, cashier), 'user-menu'],
    ] as const) {
      await button.click();
      await page.locator('.popover').waitFor();
      await expectCleanScreen(page, name);
      await page.keyboard.press('Escape');
      await page.locator('.popover').waitFor({ state: 'detached' });
    }
  });

  it('identical toasts merge into one', async () => {
    const { page } = browser();
    for (let refresh = 0; refresh < 3; refresh += 1) {
      await chooseFromUserMenu(page, cashier, 'Refresh menu');
      await page.getByText('Menu and settings refreshed').first().waitFor();
    }
    expect(await page.getByText('Menu and settings refreshed').count()).toBe(1);
  });

  it('connection banner: clean in both themes while the service is away', async () => {
    const { page } = browser();
    const banner = page.getByText('Reconnecting to the server… Live updates are paused.');
    await cloud.stop();
    await banner.waitFor();
    await expectCleanScreen(page, 'shell-reconnecting');
    await cloud.start();
    await banner.waitFor({ state: 'detached', timeout: 60_000 });
  });

  it.each(REPRODUCTION_SIZES)(
    'approval dialog at $width×$height: on top of a closed pop-over, holding the focus, the PIN error by its dots',
    async (size) => {
      const { page } = browser();
      await page.setViewportSize(size);
      const printers = page.getByRole('button', { name: /printer|Printers/ });
      await printers.click();
      await page.getByRole('button', { name: 'Open cash drawer' }).click();
      const dialog = page.getByRole('dialog', { name: 'Open cash drawer' });
      await dialog.waitFor();
      expect(await page.getByRole('dialog', { name: 'Printers' }).count()).toBe(0);

      // Tab from the last key stays in the dialog.
      await dialog.getByRole('button', { name: 'Approve' }).focus();
      for (let press = 0; press < 4; press += 1) {
        await page.keyboard.press('Tab');
        expect(await holdsFocus(dialog)).toBe(true);
      }

      // A wrong manager PIN: the message next to the dots, and the dialog keeps its place.
      const dialogTop = await top(dialog);
      await dialog.evaluate((element) => (element as HTMLElement).focus());
      await page.keyboard.type(cashier.pin, { delay: 80 });
      await page.keyboard.press('Enter');
      const line = dialog.getByRole('alert');
      await expect.poll(() => line.textContent()).not.toBe('');
      const dotsBox = await dots(page).boundingBox();
      const lineBox = await line.boundingBox();
      expect(lineBox!.y - (dotsBox!.y + dotsBox!.height)).toBeLessThan(24);
      expect(await top(dialog)).toBe(dialogTop);
      if (size.width === 1024) await expectCleanScreen(page, 'approval');

      // One Escape closes the dialog only, and the focus goes back to the printers.
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      expect(await userMenu(page, cashier).isVisible()).toBe(true);
      await expect.poll(() => printers.evaluate((element) => element === document.activeElement)).toBe(true);
    },
  );

  it('billing screen: clean in both themes with a sent item and a cart, and its dish and customer dialogs', async () => {
    const { page } = browser();
    await openQuickBill(page);
    await quickEntry(page, '101*2');
    await page.keyboard.press('F2');
    await page.getByRole('list', { name: 'Sent items' }).waitFor();
    await quickEntry(page, '509');
    const dish = page.getByRole('dialog', { name: 'Chicken Dum Biryani' });
    await dish.waitFor();
    await dish.getByRole('button', { name: /^Add/ }).click();
    await dish.waitFor({ state: 'detached' });
    // A large table's bill: the Settle button carries a five-digit total.
    await quickEntry(page, '102*40');
    await page.getByRole('region', { name: 'Cart' }).waitFor();
    await expect.poll(() => page.locator(ACTION_BUTTONS).nth(1).textContent()).toMatch(/^Settle ₹\d\d,\d{3}\.\d\d F8$/);
    await expectCleanScreen(page, 'billing', { contained: ORDER_PANEL, oneLine: [ACTION_BUTTONS] });

    // A search typed: the field's active descendant is the highlighted tile, and follows the arrows.
    const search = searchField(page);
    await search.click();
    await page.keyboard.type('paneer');
    const highlightedCell = page.locator('[role="gridcell"]:has(.dish-tile--highlighted)');
    const activeCell = async () => page.locator(`[id="${await search.getAttribute('aria-activedescendant')}"]`);
    await highlightedCell.waitFor();
    expect(await (await activeCell()).evaluate((cell) => cell.matches(':has(.dish-tile--highlighted)'))).toBe(true);
    const first = await highlightedCell.getAttribute('id');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => search.getAttribute('aria-activedescendant')).not.toBe(first);
    expect(await search.getAttribute('aria-activedescendant')).toBe(await highlightedCell.getAttribute('id'));
    expect(await search.getAttribute('aria-controls')).toBe(await page.getByRole('grid', { name: 'Dishes' }).getAttribute('id'));
    await expectCleanScreen(page, 'billing-search');
    await page.keyboard.press('Escape');

    await quickEntry(page, '509');
    await dish.waitFor();
    await expectCleanScreen(page, 'billing-dish-dialog');
    await page.keyboard.press('Escape');
    await dish.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Customer', exact: true }).click();
    const customer = page.getByRole('dialog', { name: 'Customer' });
    await customer.waitFor();
    // A regular of the demo outlet: tier, points, allergies and favourites shown.
    await customer.getByLabel('Mobile number').fill('98765 43210');
    await customer.getByText('Usually orders (tap to add)').waitFor();
    await expectCleanScreen(page, 'billing-customer-dialog');
    await page.keyboard.press('Escape');
    await customer.waitFor({ state: 'detached' });
  });

  it.each(REPRODUCTION_SIZES)(
    'dish dialog at $width×$height: a typical dish fits unscrolled; one of many groups scrolls between its title and its buttons',
    async (size) => {
      const { page } = browser();
      await page.setViewportSize(size);
      // Sizes, a mandatory side, two more groups, seat, course and hold.
      await quickEntry(page, '509');
      const biryani = page.getByRole('dialog', { name: 'Chicken Dum Biryani' });
      await biryani.waitFor();
      await settle(page);
      expect(await scrollsBy(biryani.locator('.dialog__body'))).toBe(0);
      for (const control of [
        biryani.getByRole('group', { name: 'Course' }),
        biryani.getByRole('switch', { name: /^Hold this course/ }),
        biryani.getByLabel('Kitchen note'),
        biryani.getByRole('button', { name: /^Add · / }),
      ]) {
        expect(await fullyShown(control)).toBe(true);
      }
      await page.keyboard.press('Escape');
      await biryani.waitFor({ state: 'detached' });

      const crowded = await withEveryModifierGroup(page, 'item-paneer-tikka');
      const dish = page.getByRole('dialog', { name: 'Paneer Tikka' });
      try {
        await quickEntry(page, '201');
        await dish.waitFor();
        await settle(page);
        const body = dish.locator('.dialog__body');
        expect(await scrollsBy(body)).toBeGreaterThan(0);
        const title = dish.getByRole('heading', { name: 'Paneer Tikka' });
        const add = dish.getByRole('button', { name: /^Add · / });
        expect([await fullyShown(title), await fullyShown(add)]).toEqual([true, true]);
        await body.evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
        await settle(page);
        expect([await fullyShown(dish.getByLabel('Kitchen note')), await fullyShown(title), await fullyShown(add)]).toEqual([
          true,
          true,
          true,
        ]);
        if (size.width === 1024) await expectCleanScreen(page, 'billing-dish-dialog-many-groups');
      } finally {
        if (await dish.isVisible()) await page.keyboard.press('Escape');
        await dish.waitFor({ state: 'detached' });
        await crowded.restore();
      }
    },
  );
});

// How far the element scrolls: 0 when all of it shows.
const scrollsBy = (locator: Locator) => locator.evaluate((element) => element.scrollHeight - element.clientHeight);

// Whether all of the element shows: inside the window and inside every
// scrolled box around it.
function fullyShown(locator: Locator): Promise<boolean> {
  return locator.evaluate((element) => {
    const rect = element.getBoundingClientRect();
    const inside = (box: { top: number; bottom: number; left: number; right: number }) =>
      rect.top >= box.top - 0.5 && rect.bottom <= box.bottom + 0.5 && rect.left >= box.left - 0.5 && rect.right <= box.right + 0.5;
    if (!inside({ top: 0, left: 0, bottom: window.innerHeight, right: window.innerWidth })) return false;
    for (let box = element.parentElement; box; box = box.parentElement) {
      const { overflowX, overflowY } = getComputedStyle(box);
      if ([overflowX, overflowY].some((overflow) => overflow !== 'visible') && !inside(box.getBoundingClientRect())) return false;
    }
    return true;
  });
}

// The outlet data the page loads gives the dish every modifier group of the
// outlet and three more, until restored; the menu is refreshed either way.
async function withEveryModifierGroup(page: Page, dishId: string): Promise<{ restore(): Promise<void> }> {
  const bootstrap = '**/api/v1/bootstrap';
  await page.route(bootstrap, async (route) => {
    const headers = { ...route.request().headers() };
    delete headers['if-none-match'];
    const answer = await route.fetch({ headers });
    const data = (await answer.json()) as { items: { id: string; modifierGroupIds: string[] }[]; modifierGroups: { id: string; name: string }[] };
    const more = data.modifierGroups.slice(0, 3).map((group) => ({ ...group, id: `${group.id}-again`, name: `${group.name} (again)` }));
    data.modifierGroups.push(...more);
    const dish = data.items.find((item) => item.id === dishId)!;
    dish.modifierGroupIds = data.modifierGroups.map((group) => group.id);
    const { etag: _etag, ...kept } = answer.headers();
    void _etag;
    await route.fulfill({ status: 200, headers: kept, body: JSON.stringify(data) });
  });
  // The toast of an earlier refresh gone first, so that the one awaited is this refresh's.
  const refreshed = page.getByText('Menu and settings refreshed').first();
  const refresh = async () => {
    await refreshed.waitFor({ state: 'detached', timeout: 30_000 });
    await chooseFromUserMenu(page, cashier, 'Refresh menu');
    await refreshed.waitFor();
  };
  await refresh();
  return {
    restore: async () => {
      await page.unroute(bootstrap);
      await refresh();
    },
  };
}
