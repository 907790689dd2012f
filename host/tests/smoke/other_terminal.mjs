// Another counter of the outlet, through the cloud's API: pairs with a fresh
// code, signs a cashier in and opens a table with a KOT of the given dishes.
// Usage: node other_terminal.mjs CLOUD_URL PAIR_CODE PIN TABLE_ID ITEM_ID...
// Prints the new order's id.
const [baseUrl, code, pin, tableId, ...itemIds] = process.argv.slice(2);
const api = `${baseUrl}/api/v1`;

async function call(method, path, body, headers = {}) {
  const answer = await fetch(`${api}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', ...headers },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await answer.text();
  if (!answer.ok) throw new Error(`${method} ${path}: ${answer.status} ${text}`);
  return text ? JSON.parse(text) : null;
}

const pairing = await call('POST', '/auth/devices/pair', { code, deviceName: 'Bar tablet', platform: 'linux', appVersion: 'smoke' });
const device = { 'X-Device-Token': pairing.deviceToken, 'X-Outlet-Id': pairing.outlet.id };
const session = await call('POST', '/auth/pin-login', { pin }, device);
const staff = { ...device, Authorization: `Bearer ${session.accessToken}` };
const stamp = Date.now().toString(36);
const items = itemIds.map((menuItemId, n) => ({
  id: `line-${stamp}-${n}`,
  menuItemId,
  quantity: 1,
  modifierIds: [],
  courseNumber: 1,
  hold: false,
  isNc: false,
}));
const order = await call(
  'POST',
  '/orders',
  { id: `order-${stamp}`, orderType: 'DINE_IN', tableId, pax: 2, items, fireKot: true },
  staff,
);
console.log(order.id);
