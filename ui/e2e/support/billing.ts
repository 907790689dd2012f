import type { Page } from 'playwright-core';

export const searchField = (page: Page) => page.getByLabel('Shortcode or item name');

// Quick Bill from the navigation rail; its guide, shown on the first visit to
// this computer, closed as the cashier would.
export async function openQuickBill(page: Page): Promise<void> {
  await page.getByRole('link', { name: 'Quick Bill (Takeaway / Delivery)' }).click();
  const guide = page.getByRole('dialog', { name: 'Tap a dish to add it' });
  await guide.waitFor();
  await page.keyboard.press('Escape');
  await guide.waitFor({ state: 'detached' });
}

// Short code and quantity typed into the search, then Enter, as at a busy counter.
export async function quickEntry(page: Page, text: string): Promise<void> {
  await searchField(page).click();
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}
