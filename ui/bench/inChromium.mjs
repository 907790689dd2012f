// Runs a bench script in Debian's headless Chromium and prints what the
// script logs first. Usage: node inChromium.mjs <script.js>
/* global process, console */
import { chromium } from 'playwright-core';

const [script] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: process.env.PANTROVA_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-dev-shm-usage'],
});
try {
  const page = await browser.newPage();
  // A page of its own origin, so that the script has the web storage the counter has.
  const origin = 'http://bench.pantrova.invalid/';
  await page.route(origin, (route) => route.fulfill({ contentType: 'text/html', body: '<!doctype html><html><body></body></html>' }));
  await page.goto(origin);
  const printed = new Promise((resolve, reject) => {
    page.once('console', (message) => resolve(message.text()));
    page.once('pageerror', reject);
  });
  await page.addScriptTag({ path: script, timeout: 120_000 });
  console.log(await printed);
} finally {
  await browser.close();
}
