// The billing screen in Chromium against pantrova-cloud serving the
// 20 000-dish outlet: adding a dish by short code to a cart of 40 lines (the
// Enter to the totals panel painted, from the screen's own performance
// marks; each added line is taken off again, unmeasured), and the dish tiles
// the grid keeps in the page.
// Usage: node billingScreenBench.mjs BIN_DIR UI_DIST SEED CODES
// Prints one JSON object.
/* global process, console, window, document, PerformanceObserver, Event, requestAnimationFrame, getComputedStyle */
import { readFileSync } from 'node:fs';
import { openChromium, openQuickBill, percentile, signInCounter, startCloud } from './counterServices.mjs';

const [binDir, uiDist, seed, codesFile] = process.argv.slice(2);
const codes = JSON.parse(readFileSync(codesFile, 'utf8'));
const CART_LINES = 40;
const SAMPLES = 60;
const OWNER_PIN = '1111';

// Types CODE and Enter; resolves with the time from the Enter to the totals
// painted after it, in ms.
async function addDish(page, search, code) {
  await search.fill(code);
  const before = await page.evaluate(() => window.benchMarks.length);
  await page.keyboard.press('Enter');
  const handle = await page.waitForFunction((from) => {
    const marks = window.benchMarks.slice(from);
    const entered = marks.find((mark) => mark.name === 'pantrova:dish-entered');
    const painted = entered && marks.find((mark) => mark.name === 'pantrova:totals-painted' && mark.startTime >= entered.startTime);
    return painted ? painted.startTime - entered.startTime : null;
  }, before);
  return handle.jsonValue();
}

// The dish tiles in the page against the rows the grid shows, at a scroll
// position given as a share of the whole list.
async function tilesAt(page, share) {
  return page.evaluate(async (at) => {
    const grid = document.querySelector('.dish-grid');
    grid.scrollTop = at * (grid.scrollHeight - grid.clientHeight);
    grid.dispatchEvent(new Event('scroll'));
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const row = grid.querySelector('.dish-grid__row');
    const pitch = Number(row.style.height.replace('px', '')) + 8; // GRID_GAP
    const columns = getComputedStyle(row).gridTemplateColumns.split(' ').length;
    const offset = grid.scrollTop % pitch;
    return {
      tiles: grid.querySelectorAll('.dish-tile').length,
      visibleRows: Math.ceil((grid.clientHeight + offset) / pitch),
      columns,
      listRows: Math.round(grid.scrollHeight / pitch),
    };
  }, share);
}

const cloud = await startCloud(binDir, uiDist, seed);
const { browser, page } = await openChromium();
try {
  await page.addInitScript(() => {
    window.benchMarks = [];
    new PerformanceObserver((list) => {
      for (const mark of list.getEntries()) window.benchMarks.push({ name: mark.name, startTime: mark.startTime });
    }).observe({ type: 'mark' });
  });
  await signInCounter(page, cloud, OWNER_PIN);
  const search = await openQuickBill(page);
  await page.locator('.dish-tile').first().waitFor();

  const grid = [];
  for (const share of [0, 0.5, 1]) grid.push(await tilesAt(page, share));

  for (let n = 0; n < CART_LINES; n++) await addDish(page, search, codes[n]);
  const lines = await page.locator('.order-line--cart').count();
  if (lines < CART_LINES) throw new Error(`the cart holds ${lines} lines, not ${CART_LINES}`);
  const cartLines = page.locator('.order-line--cart');
  const samples = [];
  for (let n = 0; n < SAMPLES; n++) {
    samples.push(await addDish(page, search, codes[CART_LINES + n]));
    // The totals painted after the removal, so that no paint of it is still to come.
    const before = await page.evaluate(() => window.benchMarks.length);
    await cartLines.nth(CART_LINES).getByRole('button', { name: /^Remove / }).click();
    await page.waitForFunction(
      ([count, from]) =>
        document.querySelectorAll('.order-line--cart').length === count &&
        window.benchMarks.slice(from).some((mark) => mark.name === 'pantrova:totals-painted'),
      [CART_LINES, before],
    );
  }

  console.log(
    JSON.stringify({
      addDishP95Ms: percentile(samples, 95),
      addDishP50Ms: percentile(samples, 50),
      cartLines: lines,
      grid,
    }),
  );
} finally {
  await browser.close();
  await cloud.dispose();
}
