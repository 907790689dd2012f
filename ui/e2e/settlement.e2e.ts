// Settling at the counter in Chromium against a real pantrova-cloud seeded
// with the demo outlet: a quick bill taken in cash with change, and a bill
// shared equally and paid in parts; each window checked by axe and for fit.
import AxeBuilder from '@axe-core/playwright';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { demoStaff, pairCounter, signIn } from './support/counter';
import { COUNTER_SIZES, visitScreen } from './support/screens';
import { counterSuite } from './support/suite';

const cashier = demoStaff().Cashier!;
const suite = counterSuite();

async function quickBillWith(page: Page, dish: string): Promise<void> {
  // The billing screen's first-visit tour is not what these cases test.
  await page.evaluate(() => localStorage.setItem('pantrova.coach.counter.billing', 'done'));
  await page.goto(new URL('/quick', page.url()).toString());
  await page.getByRole('button', { name: new RegExp(dish) }).first().click();
  await page.keyboard.press('F8');
  await page.getByRole('heading', { name: /^Settle · / }).waitFor();
}

// The window fits at every counter size without scrolling sideways and
// passes axe; the screen behind it is checked on its own.
async function expectClean(page: Page, name: string): Promise<void> {
  await visitScreen(page, name);
  for (const size of COUNTER_SIZES) {
    await page.setViewportSize(size);
    const fit = await page.getByRole('dialog').evaluate((dialog) => {
      const box = dialog.getBoundingClientRect();
      return { spills: dialog.scrollWidth > dialog.clientWidth, inside: box.left >= 0 && box.right <= window.innerWidth };
    });
    expect({ size, ...fit }).toEqual({ size, spills: false, inside: true });
  }
  const results = await new AxeBuilder({ page })
    .include('[role="dialog"]')
    .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'])
    .analyze();
  expect(results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)).toEqual([]);
}

describe('settling at the counter', () => {
  it('a quick bill in cash with change', async () => {
    const { page } = suite.counter();
    await pairCounter(page, await suite.cloud.pairCode());
    await signIn(page, cashier);
    await quickBillWith(page, 'Tomato Dhaniya Shorba');
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('button', { name: 'Continue to payment' }).waitFor();
    await expectClean(page, 'settlement-split');

    await dialog.getByRole('button', { name: 'Continue to payment' }).click();
    await dialog.getByLabel('Cash received').waitFor();
    await expectClean(page, 'settlement-cash');
    const summary = (await dialog.getByRole('region', { name: 'Bill summary' }).textContent()) ?? '';
    const total = Number(/Total₹([\d,.]+)/.exec(summary)![1]!.replace(/,/g, ''));
    const change = `₹${(500 - total).toFixed(2)}`;

    await dialog.getByLabel('Cash received').fill('500');
    await expect.poll(() => dialog.getByText('Change to return').textContent()).toContain(change);
    await dialog.getByLabel('Cash received').press('Enter');
    await dialog.getByText('Return change').waitFor();
    expect(await dialog.getByText(change).count()).toBe(1);
    await page.getByRole('heading', { name: /^Paid · / }).waitFor();
    await expectClean(page, 'settlement-paid');
    await dialog.getByRole('button', { name: 'Done' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('a bill shared by three, paid in cash, card and cash', async () => {
    const { page } = suite.counter();
    await quickBillWith(page, 'Chicken Manchow Soup');
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('radio', { name: /Equal Split/ }).click();
    await dialog.getByRole('button', { name: 'More people' }).click();
    await expect.poll(() => dialog.getByLabel('people sharing').textContent()).toBe('3');
    await dialog.getByRole('button', { name: 'Continue to payment' }).click();
    const shareLine = dialog.getByText(/^Equal split: each person pays/);
    const share = /₹[\d,]+\.\d{2}/.exec((await shareLine.textContent()) ?? '')![0];
    await dialog.getByRole('button', { name: 'Exact' }).click();
    await dialog.getByRole('button', { name: 'Card', exact: true }).click();
    await dialog.getByRole('button', { name: `Add ${share}` }).click();
    await dialog.getByRole('button', { name: 'Cash', exact: true }).click();
    await dialog.getByRole('button', { name: 'Exact' }).click();
    await dialog.getByText(/ received$/).waitFor();
    // Every share was exact: no change to hand back.
    expect(await dialog.getByText('Return change').count()).toBe(0);
    await dialog.getByRole('button', { name: 'Done' }).click();
  });
});
