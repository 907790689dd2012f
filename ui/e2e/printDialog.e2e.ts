// The print dialog transport in Chromium: the page's own modules served by
// Vite, each request printing its frame once with one sheet per document,
// the next request waiting for the dialog to finish, focus given back.
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chromiumPath, requireFile } from './support/paths';

const uiRoot = fileURLToPath(new URL('..', import.meta.url));
let vite: ViteDevServer;
let browser: Browser;
let page: Page;

// Every print() called on a frame, with the sheets its page held; the frame's
// window is kept so that the test can finish its dialog (headless Chromium
// returns from print() at once and never reports the end itself).
const WATCH_PRINTS = () => {
  const scope = window as unknown as { printed: string[][]; dialogs: Window[] };
  scope.printed = [];
  scope.dialogs = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (!(node instanceof HTMLIFrameElement) || !node.contentWindow) continue;
        const frameWindow = node.contentWindow;
        const print = frameWindow.print.bind(frameWindow);
        frameWindow.print = () => {
          scope.printed.push([...frameWindow.document.querySelectorAll('.receipt-sheet')].map((sheet) => sheet.textContent ?? ''));
          scope.dialogs.push(frameWindow);
          print();
        };
      }
    }
  }).observe(document.body, { childList: true });
};

beforeAll(async () => {
  vite = await createServer({
    root: uiRoot,
    configFile: `${uiRoot}/vite.config.ts`,
    logLevel: 'warn',
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
  });
  await vite.listen();
  const address = vite.httpServer?.address();
  if (!address || typeof address === 'string') throw new Error('Vite has no address');
  browser = await chromium.launch({
    executablePath: requireFile(chromiumPath, 'Chromium'),
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
  page = await browser.newPage();
  page.setDefaultTimeout(30_000);
  // A blank page of the server's origin: the counter itself is not started.
  const blank = `http://127.0.0.1:${address.port}/print-dialog-blank`;
  await page.route(blank, (route) =>
    route.fulfill({ contentType: 'text/html', body: '<!doctype html><body><input aria-label="Search dishes"></body>' }),
  );
  await page.goto(blank);
  await page.evaluate(WATCH_PRINTS);
  // Vite serves the module as the counter's build would bundle it.
  await page.addScriptTag({
    type: 'module',
    content: "import { printInDialog } from '/src/printing/dialog/printDialog.ts'; window.printInDialog = printInDialog;",
  });
  await page.waitForFunction(() => 'printInDialog' in window);
});

afterAll(async () => {
  await browser?.close();
  await vite?.close();
});

describe('printing through the dialog in Chromium', () => {
  it('prints each request once, one sheet per document, the next after the first has finished', async () => {
    await page.getByLabel('Search dishes').focus();
    await page.evaluate(() => {
      const { printInDialog } = window as unknown as { printInDialog: (documents: unknown[]) => Promise<void> };
      const documentOf = (paperWidthMm: number, texts: string[]) => ({
        widthChars: paperWidthMm <= 58 ? 32 : 48,
        paperWidthMm,
        lines: texts.map((text) => ({ text, align: 'center' })),
        cut: 'PARTIAL',
        openDrawer: false,
        beep: false,
      });
      const scope = window as unknown as { requests: Record<string, boolean> };
      scope.requests = { first: false, second: false };
      void printInDialog([documentOf(58, ['KOT 41']), documentOf(80, ['TAX INVOICE', 'Paneer Tikka'])]).then(
        () => (scope.requests.first = true),
      );
      void printInDialog([documentOf(80, ['KOT 42'])]).then(() => (scope.requests.second = true));
    });
    const printed = () => page.evaluate(() => (window as unknown as { printed: string[][] }).printed);
    await expect.poll(printed).toEqual([['KOT 41', 'TAX INVOICEPaneer Tikka']]);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Search dishes');
    expect(await page.locator('iframe').count()).toBe(1);

    const finishDialog = (index: number) =>
      page.evaluate((at) => (window as unknown as { dialogs: Window[] }).dialogs[at]!.dispatchEvent(new Event('afterprint')), index);
    await finishDialog(0);
    await expect.poll(printed).toHaveLength(2);
    expect((await printed())[1]).toEqual(['KOT 42']);
    await finishDialog(1);
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { requests: Record<string, boolean> }).requests))
      .toEqual({ first: true, second: true });
    expect(await page.locator('iframe').count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Search dishes');
  });
});
