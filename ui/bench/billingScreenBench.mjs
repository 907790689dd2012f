// The billing screen in Chromium against pantrova-cloud serving the
// 20 000-dish outlet: adding a dish by short code to a cart of 40 lines (the
// Enter to the totals panel painted, from the screen's own performance
// marks; each added line is taken off again, unmeasured), and the dish tiles
// the grid keeps in the page.
// Usage: node billingScreenBench.mjs BIN_DIR UI_DIST SEED CODES
// Prints one JSON object. With BENCH_BREAKDOWN=1 it adds where the measured
// time went (each a p50 and p95, ms): the Enter waiting for the page, the
// key's handlers, the wait for the frame, and the frame up to the paint.
// The breakdown adds a frame callback of its own, so it is off by default.
/* global process, console, window, document, performance, PerformanceObserver, Event, requestAnimationFrame, getComputedStyle */
import { readFileSync } from 'node:fs';
import { openChromium, openQuickBill, percentile, signInCounter, startCloud } from './counterServices.mjs';

const [binDir, uiDist, seed, codesFile] = process.argv.slice(2);
const codes = JSON.parse(readFileSync(codesFile, 'utf8'));
const CART_LINES = 40;
const SAMPLES = 60;
const OWNER_PIN = '1111';
const BREAKDOWN = process.env.BENCH_BREAKDOWN === '1';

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

// In the page: per Enter in the search, when it was made, when its handlers
// began and ended (the Event Timing entry) and when its frame began.
function recordEnterTimes() {
  window.benchEnters = [];
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key !== 'Enter') return;
      const enter = { made: event.timeStamp, handling: performance.now() };
      window.benchEnters.push(enter);
      requestAnimationFrame(() => {
        enter.frame = performance.now();
      });
    },
    true,
  );
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      const enter = entry.name === 'keydown' && window.benchEnters.find((e) => Math.abs(e.made - entry.startTime) < 0.01);
      if (enter) enter.handled = entry.processingEnd;
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
}

// The last COUNT Enters split at those times, up to the totals painted after each.
async function enterBreakdown(page, count) {
  const { enters, painted } = await page.evaluate(() => ({
    enters: window.benchEnters,
    painted: window.benchMarks.filter((mark) => mark.name === 'pantrova:totals-painted').map((mark) => mark.startTime),
  }));
  const parts = { queued: [], handlers: [], toFrame: [], frameToPaint: [] };
  for (const enter of enters.slice(-count)) {
    const end = painted.find((time) => time >= enter.made);
    // A key handled under the Event Timing threshold has no entry: its end is unknown.
    const handled = enter.handled ?? enter.handling;
    parts.queued.push(enter.handling - enter.made);
    parts.handlers.push(handled - enter.handling);
    parts.toFrame.push(enter.frame - handled);
    parts.frameToPaint.push(end - enter.frame);
  }
  return Object.fromEntries(
    Object.entries(parts).map(([name, times]) => [name, { p50: percentile(times, 50), p95: percentile(times, 95) }]),
  );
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
  if (BREAKDOWN) await page.addInitScript(recordEnterTimes);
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
      ...(BREAKDOWN ? { addDishBreakdownMs: await enterBreakdown(page, SAMPLES) } : {}),
    }),
  );
} finally {
  await browser.close();
  await cloud.dispose();
}
