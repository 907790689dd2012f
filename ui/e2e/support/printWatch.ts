import type { BrowserContext, Page } from 'playwright-core';

interface PrintScope {
  printedSheets: string[];
}

// Runs in the page: every print() of a frame records the text of its sheets
// (their lines joined by spaces) and the dialog ends at once, as a cashier
// pressing Print would; headless Chromium never ends one by itself.
function finishPrintDialogsAtOnce(): void {
  const scope = window as unknown as PrintScope;
  scope.printedSheets = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (!(node instanceof HTMLIFrameElement) || !node.contentWindow) continue;
        const frameWindow = node.contentWindow;
        const print = frameWindow.print.bind(frameWindow);
        frameWindow.print = () => {
          const sheets = [...frameWindow.document.querySelectorAll<HTMLElement>('.receipt-sheet')];
          scope.printedSheets.push(...sheets.map((sheet) => sheet.innerText.replace(/\s+/g, ' ').trim()));
          print();
          setTimeout(() => frameWindow.dispatchEvent(new Event('afterprint')));
        };
      }
    }
  }).observe(document, { childList: true, subtree: true });
}

// From the context's next page load on.
export async function watchPrintDialogs(context: BrowserContext): Promise<void> {
  await context.addInitScript(finishPrintDialogsAtOnce);
}

export function printedSheets(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as PrintScope).printedSheets ?? []);
}
