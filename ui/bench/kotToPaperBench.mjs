// KOT to paper in agent mode: a Chromium counter presses F2 on a short-code
// line and the desktop host (the outlet's print agent, started by
// kotToPaper.sh) prints the KOT; timed from the F2 press to the first byte at
// the kitchen's printer door. Beside it, in turns with it, the plain round
// trip of POST /orders/{id}/items (the same line, fired to the bar) from
// another terminal through the API; each of its KOTs is waited out at the
// bar's door before the next F2.
// Usage: node kotToPaperBench.mjs BIN_DIR CLOUD_URL CLOUD_DATA DOORS_LOG SEED
// Prints one JSON object.
/* global process, console, fetch, setTimeout */
import { randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { cloudAt, openChromium, openQuickBill, percentile, signInCounter } from './counterServices.mjs';

const [binDir, cloudUrl, cloudData, doorsLog, seedFile] = process.argv.slice(2);
const SAMPLES = 60;
const OWNER_PIN = '1111';
const KITCHEN_CODE = '101';
const now = () => performance.timeOrigin + performance.now();

const seed = JSON.parse(readFileSync(seedFile, 'utf8'));
const items = seed.outlets[0].items;
const kitchenDish = items.find((dish) => dish.shortcode === KITCHEN_CODE);
const barDish = items.find((dish) => dish.kitchenStationId === 'station-bar' && dish.variants.length === 0 && dish.modifierGroupIds.length === 0);
if (kitchenDish?.kitchenStationId !== 'station-kitchen' || !barDish) throw new Error('the seed lacks the kitchen dish 101 or a plain bar dish');

// A ticket is far longer than a printer status query.
const TICKET_BYTES = 64;

// The first byte at DOOR of a ticket that began after the wall-clock time
// FROM (ms), waited for.
async function firstByteAfter(door, from) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    for (const line of readFileSync(doorsLog, 'utf8').split('\n')) {
      const [kind, name, at, bytes] = line.split(' ');
      if (kind === 'job' && name === door && Number(at) > from && Number(bytes) >= TICKET_BYTES) return Number(at);
    }
    if (Date.now() > deadline) throw new Error(`no first byte at the ${door} printer within 60 s`);
    await new Promise((next) => setTimeout(next, 2));
  }
}

// Another terminal of the outlet through the API, as the counter would call it.
async function apiTerminal(cloud) {
  const api = `${cloudUrl}/api/v1`;
  let headers = { 'Content-Type': 'application/json' };
  const call = async (method, path, body) => {
    const answer = await fetch(`${api}${path}`, { method, headers, body: JSON.stringify(body) });
    const text = await answer.text();
    if (!answer.ok) throw new Error(`${method} ${path}: ${answer.status} ${text}`);
    return JSON.parse(text);
  };
  const pairing = await call('POST', '/auth/devices/pair', { code: cloud.pairCode(), deviceName: 'Bench tablet', platform: 'linux', appVersion: 'bench' });
  headers = { ...headers, 'X-Device-Token': pairing.deviceToken, 'X-Outlet-Id': pairing.outlet.id };
  const session = await call('POST', '/auth/pin-login', { pin: OWNER_PIN });
  headers = { ...headers, Authorization: `Bearer ${session.accessToken}` };
  return call;
}

const line = (dish) => ({
  id: randomUUID(), menuItemId: dish.id, variantId: null, quantity: 1, modifierIds: [], seatNumber: null,
  courseNumber: 1, hold: false, specialInstructions: null, openPrice: null, isNc: false, ncReason: null,
});

const cloud = cloudAt(binDir, cloudData, cloudUrl);
const call = await apiTerminal(cloud);
const order = await call('POST', '/orders', { id: randomUUID(), orderType: 'TAKEAWAY', pax: 1, items: [line(barDish)], fireKot: false });

const { browser, page } = await openChromium();
try {
  await signInCounter(page, cloud, OWNER_PIN);
  const search = await openQuickBill(page);
  const cartLine = page.locator('.order-line--cart');

  // One F2 on a short-code line: ms from the press to the first byte in the kitchen.
  const kotToPaper = async () => {
    await search.fill(KITCHEN_CODE);
    await page.keyboard.press('Enter');
    await cartLine.first().waitFor();
    const pressed = now();
    await page.keyboard.press('F2');
    const printed = await firstByteAfter('kitchen', pressed);
    await cartLine.first().waitFor({ state: 'detached' });
    return printed - pressed;
  };
  const itemsRoundTrip = async () => {
    const sent = now();
    await call('POST', `/orders/${order.id}/items`, { items: [line(barDish)], fireKot: true, requestId: randomUUID() });
    const answered = now();
    await firstByteAfter('bar', sent);
    return answered - sent;
  };

  await kotToPaper(); // the new order's first KOT (POST /orders); the rest add items to it
  await itemsRoundTrip();
  const kot = [];
  const roundTrip = [];
  for (let n = 0; n < SAMPLES; n++) {
    roundTrip.push(await itemsRoundTrip());
    kot.push(await kotToPaper());
  }
  console.log(
    JSON.stringify({
      kotP50Ms: percentile(kot, 50),
      kotP95Ms: percentile(kot, 95),
      itemsP50Ms: percentile(roundTrip, 50),
      itemsP95Ms: percentile(roundTrip, 95),
    }),
  );
} finally {
  await browser.close();
}
