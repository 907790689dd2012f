import { type Browser, type BrowserContext, chromium, type Page } from 'playwright-core';
import { chromiumPath, requireFile } from './paths';

export interface CounterBrowser {
  browser: Browser;
  context: BrowserContext;
  page: Page;
  close(): Promise<void>;
}

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: requireFile(chromiumPath, 'Chromium'),
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
}

// The floor plan is where a signed-in counter lands, and its tour covers the
// screen on a computer's first visit: a profile starts with it seen, once, so
// that a test of the tour itself can forget it again.
function floorTourSeen(): void {
  try {
    if (localStorage.getItem('pantrova.e2e.profile-started')) return;
    localStorage.setItem('pantrova.e2e.profile-started', '1');
    localStorage.setItem('pantrova.coach.counter.floor', 'done');
  } catch {
    // A page without storage of its own (about:blank) has no tour either.
  }
}

// A counter of its own in that Chromium: a fresh profile (its own storage, so
// its own pairing) at the counter's screen size.
export async function openCounterContext(browser: Browser, url: string): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.addInitScript(floorTourSeen);
  const page = await context.newPage();
  page.setDefaultTimeout(30_000);
  await page.goto(url);
  return { context, page };
}

// Debian's Chromium, headless, one fresh profile per test file.
export async function openCounter(url: string): Promise<CounterBrowser> {
  const browser = await launchChromium();
  const { context, page } = await openCounterContext(browser, url);
  return { browser, context, page, close: () => browser.close() };
}
