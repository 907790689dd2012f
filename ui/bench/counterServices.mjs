// What the screen benchmarks stand on: a pantrova-cloud of their own on a
// free port and a temporary folder, Debian's headless Chromium, a counter
// paired and signed in, and the percentiles of the samples.
/* global process, setTimeout, clearTimeout */
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const LISTENING = /listening on (?:http:\/\/)?127\.0\.0\.1:(\d+)/;

// A child that prints "listening on 127.0.0.1:PORT" once it serves; resolves with the port.
export async function startListening(name, binary, args) {
  const child = spawn(binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  const port = await new Promise((listening, reject) => {
    const timer = setTimeout(() => reject(new Error(`${name} did not start in 120 s:\n${log}`)), 120_000);
    const onData = (chunk) => {
      log += chunk.toString();
      const found = LISTENING.exec(log);
      if (found) {
        clearTimeout(timer);
        listening(Number(found[1]));
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`${name} ended with ${signal ?? code}:\n${log}`));
    });
  });
  const ended = new Promise((done) => child.once('exit', done));
  return {
    port,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await ended;
    },
  };
}

// A running pantrova-cloud reached at URL, its data in DATA.
export function cloudAt(binDir, data, url) {
  return {
    data,
    url,
    pairCode() {
      const out = execFileSync(join(binDir, 'pantrova-cloud'), ['--data', data, 'pair-code']).toString();
      const code = /\b[A-Z0-9]{6}\b/.exec(out);
      if (!code) throw new Error(`no pairing code in: ${out}`);
      return code[0];
    },
  };
}

// pantrova-cloud serving the built UI with the outlet of SEED (a seed file).
export async function startCloud(binDir, uiDist, seed) {
  const data = mkdtempSync(join(tmpdir(), 'pantrova-bench-cloud-'));
  const cloud = await startListening('pantrova-cloud', join(binDir, 'pantrova-cloud'), [
    '--port', '0', '--data', data, '--seed-file', seed, '--ui', uiDist,
  ]);
  return {
    ...cloudAt(binDir, data, `http://127.0.0.1:${cloud.port}`),
    async dispose() {
      await cloud.stop();
      rmSync(data, { recursive: true, force: true });
    },
  };
}

// BENCH_FRAMES=unthrottled: a frame is made as soon as the page changes,
// not at the next 60 Hz tick, so a figure is the work alone and not the work
// plus the wait for the display's next frame (up to 16.7 ms by itself).
const UNTHROTTLED_FRAMES = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

export async function openChromium() {
  const browser = await chromium.launch({
    executablePath: process.env.PANTROVA_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', ...(process.env.BENCH_FRAMES === 'unthrottled' ? UNTHROTTLED_FRAMES : [])],
  });
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  page.setDefaultTimeout(120_000);
  return { browser, page };
}

// Pairs the page's counter with a fresh code and signs PIN in, as a cashier types them.
export async function signInCounter(page, cloud, pin) {
  await page.goto(cloud.url);
  await page.getByLabel('Pairing code').fill(cloud.pairCode());
  await page.getByRole('button', { name: 'Connect' }).click();
  await page.getByRole('heading', { name: 'Enter your PIN' }).waitFor();
  await page.keyboard.type(pin, { delay: 100 });
  await page.keyboard.press('Enter');
}

// The Quick Bill screen with the dish search focused, its guided tour
// (shown to a new user on the first visit) closed.
export async function openQuickBill(page) {
  await page.getByRole('link', { name: /Quick/ }).first().click();
  const search = page.getByLabel('Shortcode or item name');
  await search.waitFor();
  await page
    .locator('.guide')
    .getByRole('button', { name: 'Skip', exact: true })
    .click({ timeout: 15_000 })
    .catch(() => {}); // a user who has seen it
  await search.focus();
  return search;
}

export function percentile(samples, p) {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
