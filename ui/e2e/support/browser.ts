import { type Browser, type BrowserContext, chromium, type Page } from 'playwright-core';
import { chromiumPath, requireFile } from './paths';

export interface CounterBrowser {
  browser: Browser;
  context: BrowserContext;
  page: Page;
  close(): Promise<void>;
}

// Debian's Chromium, headless, one fresh profile per test file.
export async function openCounter(url: string): Promise<CounterBrowser> {
  const browser = await chromium.launch({
    executablePath: requireFile(chromiumPath, 'Chromium'),
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  page.setDefaultTimeout(30_000);
  await page.goto(url);
  return { browser, context, page, close: () => browser.close() };
}
