// Runs the customer display bench in Debian's headless Chromium: the built UI's
// display ("/cds") in one page, the counter's bench script in a second page of
// the same browser context (one origin, so one broadcast channel), and prints
// what the counter's page logs first.
// Usage: node displayInChromium.mjs <ui-dist folder> <counter script.js>
/* global process, console, URL, setTimeout, document, requestAnimationFrame, BroadcastChannel, MessageChannel, MutationObserver */
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const [distDir, counterScript] = process.argv.slice(2);
const ORIGIN = 'http://cds-bench.localhost';
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.wasm': 'application/wasm',
};
const RUN_TIMEOUT_MS = 120_000;
const COUNTER_PAGE = '<!doctype html><html><body><script src="/bench/counter.js"></script></body></html>';

// Both pages are served from memory and the disk, never from the network.
async function serve(route) {
  const path = new URL(route.request().url()).pathname;
  if (path === '/bench/counter') return route.fulfill({ contentType: 'text/html', body: COUNTER_PAGE });
  if (path === '/bench/counter.js') return route.fulfill({ contentType: 'text/javascript', body: await readFile(counterScript) });
  const file = path === '/cds' ? 'index.html' : normalize(path).replace(/^([/\\])+/, '');
  if (file.startsWith('..')) return route.fulfill({ status: 404 });
  try {
    const body = await readFile(join(distDir, file));
    return route.fulfill({ contentType: TYPES[extname(file)] ?? 'application/octet-stream', body });
  } catch {
    return route.fulfill({ status: 404 });
  }
}

// In the display's page: once the order's label shows a new text, the frame
// that draws it is awaited (requestAnimationFrame, then the task after it) and
// the label is sent back to the counter.
function answerPaints() {
  const acks = new BroadcastChannel('pantrova-cds-bench');
  let told = null;
  new MutationObserver(() => {
    const label = document.querySelector('.cds-order__label')?.textContent ?? null;
    if (label === null || label === told) return;
    told = label;
    requestAnimationFrame(() => {
      const after = new MessageChannel();
      after.port1.onmessage = () => acks.postMessage({ label });
      after.port2.postMessage(null);
    });
  }).observe(document.body, { childList: true, subtree: true, characterData: true });
}

// The display page's median time between frames, in microseconds.
async function frameIntervalP50() {
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const deltas = [];
  let last = await frame();
  for (let count = 0; count < 120; count++) {
    const now = await frame();
    deltas.push(now - last);
    last = now;
  }
  deltas.sort((a, b) => a - b);
  return deltas[deltas.length >> 1] * 1000;
}

function go() {
  const channel = new BroadcastChannel('pantrova-cds-bench');
  channel.postMessage({ type: 'go' });
  channel.close();
}

const browser = await chromium.launch({
  executablePath: process.env.PANTROVA_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-dev-shm-usage'],
});
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.route(`${ORIGIN}/**`, serve);
  const display = await context.newPage();
  display.on('pageerror', (error) => console.error('[bench] display page error', error));
  await display.goto(`${ORIGIN}/cds`);
  await display.getByText('Welcome! Your order will appear here.').waitFor({ timeout: 60_000 });
  await display.evaluate(answerPaints);

  const counter = await context.newPage();
  const printed = new Promise((resolve, reject) => {
    counter.once('console', (message) => resolve(message.text()));
    counter.once('pageerror', reject);
    setTimeout(() => reject(new Error('the counter page printed nothing in time')), RUN_TIMEOUT_MS).unref();
  });
  await counter.goto(`${ORIGIN}/bench/counter`);
  // Only the page in front draws its frames at full rate.
  await display.bringToFront();
  const frameInterval = await display.evaluate(frameIntervalP50);
  await display.evaluate(go);
  const figures = JSON.parse(await printed);
  console.log(JSON.stringify({ ...figures, frameIntervalP50: frameInterval }));
} finally {
  await browser.close();
}
