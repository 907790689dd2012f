import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createCloudClient } from './client';
import { createCloudApi, type CloudApi } from './cloudApi';
import { sendJson, startHttpPeer, type HttpPeer } from './testing/httpPeer';

let peer: HttpPeer;
let api: CloudApi;

beforeAll(async () => {
  peer = await startHttpPeer();
  peer.handle((_request, response) => sendJson(response, 200, {}));
  const client = createCloudClient({ baseUrl: peer.baseUrl, getDevice: () => ({ deviceToken: 'd', outletId: 'o' }) });
  client.applySession({ accessToken: 'a', accessTokenExpiresAt: new Date(Date.now() + 600_000).toISOString() });
  api = createCloudApi(() => client);
});
afterAll(() => peer.close());

// The calls whose paths carry ids, queries or fixed bodies; the rest are plain.
// Each row: the request line expected, the call, the JSON body expected.
const requests: [string, () => Promise<unknown>, unknown][] = [
  ['PATCH /orders/o%2F1/items/i%202', () => api.orders.updateItem('o/1', 'i 2', { version: 3 }), { version: 3 }],
  ['POST /orders/o1/kots', () => api.orders.fireKot('o1'), {}],
  ['POST /orders/o1/kots', () => api.orders.fireKot('o1', 2), { courseNumber: 2 }],
  ['GET /table-calls?status=OPEN', () => api.floor.listCalls(), null],
  ['GET /invoices?businessDate=2025-03-10&limit=200', () => api.billing.listInvoices('2025-03-10'), null],
  ['GET /invoices/inv1/receipt?duplicate=false', () => api.billing.receipt('inv1', false), null],
  [
    'POST /invoices/inv1/payments/p1/mode',
    () => api.billing.correctPaymentMode('inv1', 'p1', { mode: 'CASH', reason: 'Wrong', referenceNo: null }),
    { mode: 'CASH', reason: 'Wrong', referenceNo: null },
  ],
  ['POST /invoices/inv1/reprint', () => api.billing.reprint('inv1'), {}],
  ['POST /invoices/inv1/void', () => api.billing.void('inv1', 'Left', 'tok'), { reason: 'Left', approvalToken: 'tok' }],
  ['POST /invoices/inv1/send', () => api.billing.send('inv1', '9876543210'), { channel: 'WHATSAPP', to: '9876543210' }],
  ['GET /credit-accounts?all=false', () => api.billing.listCreditAccounts(), null],
  ['DELETE /expenses/e1', () => api.billing.deleteExpense('e1'), null],
  ['GET /day-end/slip', () => api.billing.daySlip(), null],
  ['GET /day-end/slip?date=2025-03-10', () => api.billing.daySlip('2025-03-10'), null],
  ['GET /hotel/rooms?checkedIn=true', () => api.hotel.listRooms(), null],
  ['GET /buffet/sessions?active=true', () => api.buffet.listSessions(), null],
  ['GET /print-jobs?status=QUEUED', () => api.printing.listJobs(), null],
  ['GET /approvals?status=PENDING', () => api.approvals.list(), null],
  ['GET /customers/lookup?phone=98765%2043210', () => api.crm.lookup('98765 43210'), null],
  ['POST /aggregators/orders/o1/items/i1/link', () => api.aggregators.linkItem('o1', 'i1', 'd1'), { menuItemId: 'd1' }],
  ['PUT /offline/hub', () => api.offline.reportHub(['http://10.0.0.5:7070']), { urls: ['http://10.0.0.5:7070'] }],
  ['POST /auth/logout', () => api.auth.logout(null), {}],
  ['POST /staff/clock-out', () => api.staff.clockOut('1234'), { pin: '1234' }],
];

describe('cloudApi', () => {
  it.each(requests)('%s', async (requestLine, call, body) => {
    const before = peer.requests.length;
    await call();
    const request = peer.requests[before]!;
    const [method, path] = requestLine.split(' ');
    expect({ method: request.method, path: request.path }).toEqual({ method, path: `/api/v1${path}` });
    expect(request.body === '' ? null : JSON.parse(request.body)).toEqual(body);
  });

  it.each([
    { call: () => api.auth.pinLogin({ pin: '1234' }), deviceToken: 'd', authorization: undefined },
    {
      call: () => api.auth.pairDevice({ code: 'ABC123', deviceName: 'Counter 1', platform: 'linux', appVersion: '1.0' }),
      deviceToken: undefined,
      authorization: undefined,
    },
    { call: () => api.auth.managerVerify({ pin: '9999', action: 'VOID_BILL' }), deviceToken: 'd', authorization: 'Bearer a' },
  ])('sends the right credentials', async ({ call, deviceToken, authorization }) => {
    const before = peer.requests.length;
    await call();
    const { headers } = peer.requests[before]!;
    expect({ device: headers['x-device-token'], auth: headers.authorization }).toEqual({
      device: deviceToken,
      auth: authorization,
    });
  });
});
