import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from './apiError';
import { CloudClient, createCloudClient, type CloudClientOptions } from './client';
import { REFRESH_TOKEN_KEY, windowSessionStorage, type TokenStorage } from './sessionTokens';
import { sendError, sendJson, startHttpPeer, type HttpPeer, type RecordedRequest } from './testing/httpPeer';

const NOW = Date.parse('2025-03-11T10:00:00Z');
const device = { deviceToken: 'dev-token', outletId: 'outlet-1' };

let peer: HttpPeer;
let storage: TokenStorage;

beforeEach(async () => {
  peer = await startHttpPeer();
  storage = windowSessionStorage();
  storage.removeItem(REFRESH_TOKEN_KEY);
});
afterEach(() => peer.close());

function makeClient(options: Partial<CloudClientOptions> = {}): CloudClient {
  return createCloudClient({ baseUrl: `${peer.baseUrl}//`, storage, now: () => NOW, getDevice: () => device, ...options });
}

function signedIn(client: CloudClient, expiresInMs: number, refreshToken: string | null = 'rt-1'): void {
  client.applySession({
    accessToken: 'old-token',
    accessTokenExpiresAt: new Date(NOW + expiresInMs).toISOString(),
    refreshToken,
  });
}

const refreshCalls = () => peer.requests.filter((request) => request.path === '/api/v1/auth/refresh');

// Renewal answers with a new token; everything else echoes the token it got.
function serveWithRenewal(renewal: (response: Parameters<typeof sendJson>[0]) => void = (response) =>
  sendJson(response, 200, { accessToken: 'new-token', accessTokenExpiresAt: new Date(NOW + 600_000).toISOString() })) {
  peer.handle((request: RecordedRequest, response) => {
    if (request.path === '/api/v1/auth/refresh') renewal(response);
    else sendJson(response, 200, { sawToken: request.headers.authorization ?? null });
  });
}

describe('access token renewal', () => {
  it.each([
    { expiresInMs: 29_000, renewed: true, token: 'Bearer new-token' },
    { expiresInMs: 31_000, renewed: false, token: 'Bearer old-token' },
  ])('a token expiring in $expiresInMs ms: renewed $renewed', async ({ expiresInMs, renewed, token }) => {
    serveWithRenewal();
    const client = makeClient();
    signedIn(client, expiresInMs);
    await expect(client.get('/floor')).resolves.toEqual({ sawToken: token });
    expect(refreshCalls()).toHaveLength(renewed ? 1 : 0);
  });

  it('renews once for two calls that find the token expired, sending the refresh token with the device token only', async () => {
    serveWithRenewal();
    const onSession = vi.fn();
    const client = makeClient({ onSession });
    signedIn(client, -1000);
    const answers = await Promise.all([client.get('/floor'), client.get('/orders/running')]);
    expect(answers).toEqual([{ sawToken: 'Bearer new-token' }, { sawToken: 'Bearer new-token' }]);
    const [renewal] = refreshCalls();
    expect(refreshCalls()).toHaveLength(1);
    expect(JSON.parse(renewal!.body)).toEqual({ client: 'native', refreshToken: 'rt-1' });
    expect(renewal!.headers.authorization).toBeUndefined();
    expect(renewal!.headers['x-device-token']).toBe('dev-token');
    expect(onSession).toHaveBeenCalledTimes(1);
  });

  it('keeps the refresh token when renewal meets no network', async () => {
    const onAuthLost = vi.fn();
    const offline = createCloudClient({ baseUrl: 'http://127.0.0.1:1', storage, now: () => NOW, onAuthLost });
    signedIn(offline, -1000);
    await expect(offline.refresh()).resolves.toBeNull();
    expect(storage.getItem(REFRESH_TOKEN_KEY)).toBe('rt-1');
    expect(onAuthLost).not.toHaveBeenCalled();
  });

  it.each([
    { status: 500, code: 'INTERNAL', keepsRefreshToken: true, sessionLost: false },
    { status: 401, code: 'UNAUTHORIZED', keepsRefreshToken: false, sessionLost: true },
    { status: 403, code: 'FORBIDDEN', keepsRefreshToken: false, sessionLost: true },
  ])('a renewal refused with $status: the call goes out without the expired token', async (row) => {
    serveWithRenewal((response) => sendError(response, row.status, row.code, 'No renewal'));
    const onAuthLost = vi.fn();
    const client = makeClient({ onAuthLost });
    signedIn(client, -1000);
    await expect(client.get('/floor')).resolves.toEqual({ sawToken: null });
    expect(storage.getItem(REFRESH_TOKEN_KEY)).toBe(row.keepsRefreshToken ? 'rt-1' : null);
    expect(onAuthLost).toHaveBeenCalledTimes(row.sessionLost ? 1 : 0);
  });

  it('without a stored refresh token the session counts as lost and the call goes out without a token', async () => {
    serveWithRenewal();
    const onAuthLost = vi.fn();
    const client = makeClient({ onAuthLost });
    await expect(client.get('/floor')).resolves.toEqual({ sawToken: null });
    expect(refreshCalls()).toHaveLength(0);
    expect(onAuthLost).toHaveBeenCalledTimes(1);
  });
});

describe('the repeat after a 401', () => {
  it('renews and repeats once; a second 401 is final', async () => {
    let floorCalls = 0;
    peer.handle((request, response) => {
      if (request.path === '/api/v1/auth/refresh') return sendJson(response, 200, { accessToken: 'new-token' });
      floorCalls += 1;
      sendError(response, 401, 'UNAUTHORIZED', floorCalls === 1 ? 'first' : 'second');
    });
    const client = makeClient();
    signedIn(client, 600_000);
    await expect(client.get('/floor')).rejects.toMatchObject({ status: 401, message: 'second' });
    expect(floorCalls).toBe(2);
    expect(refreshCalls()).toHaveLength(1);
  });

  it('succeeds when the repeated call succeeds', async () => {
    peer.handle((request, response) => {
      if (request.path === '/api/v1/auth/refresh') return sendJson(response, 200, { accessToken: 'new-token' });
      if (request.headers.authorization === 'Bearer new-token') return sendJson(response, 200, { ok: true });
      sendError(response, 401, 'UNAUTHORIZED', 'expired');
    });
    const client = makeClient();
    signedIn(client, 600_000);
    await expect(client.get('/floor')).resolves.toEqual({ ok: true });
  });

  it.each([
    { name: 'noRetry', call: (client: CloudClient) => client.post('/auth/logout', {}, { noRetry: true }) },
    { name: 'auth false', call: (client: CloudClient) => client.post('/auth/pin-login', { pin: '1234' }, { auth: false }) },
  ])('a 401 with $name is raised at once', async ({ call }) => {
    peer.handle((_request, response) => sendError(response, 401, 'UNAUTHORIZED', 'Wrong PIN'));
    const client = makeClient();
    signedIn(client, 600_000);
    await expect(call(client)).rejects.toMatchObject({ code: 'UNAUTHORIZED', message: 'Wrong PIN' });
    expect(refreshCalls()).toHaveLength(0);
    expect(peer.requests).toHaveLength(1);
  });
});

describe('answers and failures', () => {
  it.each([
    { status: 502, body: '<html>Bad gateway</html>', code: 'INTERNAL', message: 'Request failed (502)' },
    { status: 401, body: 'nope', code: 'UNAUTHORIZED', message: 'Request failed (401)' },
    { status: 403, body: '', code: 'FORBIDDEN', message: 'Request failed (403)' },
    { status: 404, body: '{"error":{}}', code: 'NOT_FOUND', message: 'Request failed (404)' },
  ])('a $status without an error envelope gives $code', async ({ status, body, code, message }) => {
    peer.handle((_request, response) => {
      response.writeHead(status, { 'Content-Type': 'text/html' });
      response.end(body);
    });
    const error = await makeClient().get('/floor', { auth: false }).catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ name: 'ApiError', status, code, message, details: null, requestId: null });
  });

  it('takes code, message, details and request id from the envelope', async () => {
    peer.handle((_request, response) =>
      sendJson(response, 429, {
        error: { code: 'RATE_LIMITED', message: 'Too many wrong PINs', details: { retryAfterSec: 30 }, requestId: 'r-9' },
      }),
    );
    await expect(makeClient().get('/x', { auth: false })).rejects.toMatchObject({
      status: 429,
      code: 'RATE_LIMITED',
      message: 'Too many wrong PINs',
      details: { retryAfterSec: 30 },
      requestId: 'r-9',
    });
  });

  it('gives nothing for 204, the text for non-JSON and 304 as an error', async () => {
    peer.handle((request, response) => {
      if (request.path.endsWith('/empty')) return void response.writeHead(204).end();
      if (request.path.endsWith('/text')) return void response.writeHead(200, { 'Content-Type': 'text/plain' }).end('ok');
      response.writeHead(304).end();
    });
    const client = makeClient();
    await expect(client.post('/empty', undefined, { auth: false })).resolves.toBeUndefined();
    await expect(client.get('/text', { auth: false })).resolves.toBe('ok');
    await expect(client.get('/bootstrap', { auth: false, headers: { 'If-None-Match': '"o-3"' } })).rejects.toMatchObject({
      status: 304,
    });
    expect(peer.requests.at(-1)!.headers['if-none-match']).toBe('"o-3"');
  });

  it('fails as TIMEOUT when the limit runs out and as NETWORK_ERROR when nothing listens', async () => {
    peer.handle(() => {}); // never answers
    await expect(makeClient({ timeLimitMs: 50 }).get('/slow', { auth: false })).rejects.toMatchObject({
      status: 0,
      code: 'TIMEOUT',
      message: 'The server took too long to respond',
    });
    const nobody = createCloudClient({ baseUrl: 'http://127.0.0.1:1', storage });
    await expect(nobody.get('/floor', { auth: false })).rejects.toMatchObject({
      status: 0,
      code: 'NETWORK_ERROR',
      message: 'Cannot reach the server. Check your connection.',
    });
  });

  it.each([
    { contentType: 'application/json', cut: 'stalls', code: 'TIMEOUT' },
    { contentType: 'text/plain', cut: 'stalls', code: 'TIMEOUT' },
    { contentType: 'application/json', cut: 'drops the connection', code: 'NETWORK_ERROR' },
    { contentType: 'text/plain', cut: 'drops the connection', code: 'NETWORK_ERROR' },
  ])('a $contentType success whose body $cut after the headers fails as $code', async ({ contentType, cut, code }) => {
    peer.handle((_request, response) => {
      response.writeHead(200, { 'Content-Type': contentType, 'Content-Length': '100' });
      // Dropped once the first part is on its way; a stall meets the time limit, a drop never can.
      response.write('{"orders":[', () => {
        if (cut === 'drops the connection') response.destroy();
      });
    });
    const timeLimitMs = cut === 'stalls' ? 300 : 60_000;
    const error = await makeClient({ timeLimitMs }).get('/orders/running', { auth: false }).catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ status: 0, code });
  });
});

describe('liveness probe', () => {
  it('counts any answer outside the API prefix as alive, and no answer as down', async () => {
    peer.handle((_request, response) => sendError(response, 503, 'INTERNAL', 'Starting'));
    await expect(makeClient().isServiceAlive()).resolves.toBe(true);
    expect(peer.requests[0]).toMatchObject({ method: 'GET', path: '/q/health/live' });
    await expect(createCloudClient({ baseUrl: 'http://127.0.0.1:1', storage }).isServiceAlive()).resolves.toBe(false);
  });
});

describe('request shape', () => {
  it('sends the URL under /api/v1 with the query, JSON body and credentials', async () => {
    const client = makeClient();
    signedIn(client, 600_000);
    await client.post('/orders', { pax: 2 }, { query: { a: 1, empty: '' }, headers: { 'X-Extra': 'yes' } });
    const [request] = peer.requests;
    expect(request).toMatchObject({ method: 'POST', path: '/api/v1/orders?a=1', body: '{"pax":2}' });
    expect(request!.headers).toMatchObject({
      accept: 'application/json',
      'content-type': 'application/json',
      authorization: 'Bearer old-token',
      'x-device-token': 'dev-token',
      'x-outlet-id': 'outlet-1',
      'x-extra': 'yes',
    });
    expect(request!.headers.cookie).toBeUndefined();
  });

  it.each([
    { options: { auth: false }, deviceToken: undefined, authorization: undefined },
    { options: { auth: false, device: true }, deviceToken: 'dev-token', authorization: undefined },
  ])('with $options the device token is $deviceToken and the outlet always named', async ({ options, deviceToken, authorization }) => {
    const client = makeClient();
    signedIn(client, 600_000);
    await client.get('/x', options);
    const [request] = peer.requests;
    expect(request!.headers['x-device-token']).toBe(deviceToken);
    expect(request!.headers.authorization).toBe(authorization);
    expect(request!.headers['x-outlet-id']).toBe('outlet-1');
  });

  it('an unpaired counter sends neither device token nor outlet', async () => {
    const client = makeClient({ getDevice: async () => null });
    await client.get('/x', { auth: false, device: true });
    expect(peer.requests[0]!.headers['x-device-token']).toBeUndefined();
    expect(peer.requests[0]!.headers['x-outlet-id']).toBeUndefined();
  });

  it.each([
    { given: 'a valid token and a known device', expiresInMs: 600_000, getDevice: () => device, leavesAtOnce: true },
    { given: 'a device still being read', expiresInMs: 600_000, getDevice: async () => device, leavesAtOnce: false },
    { given: 'a token to renew first', expiresInMs: 10_000, getDevice: () => device, leavesAtOnce: false },
  ])('with $given the request leaves in the caller\'s turn: $leavesAtOnce, carrying both credentials', async ({ expiresInMs, getDevice, leavesAtOnce }) => {
    serveWithRenewal();
    const started: string[] = [];
    const fetch: typeof globalThis.fetch = (input, init) => {
      started.push(String(input));
      return globalThis.fetch(input, init);
    };
    const client = makeClient({ getDevice, fetch });
    signedIn(client, expiresInMs);
    const answer = client.post('/orders/o-1/items', { items: [] });
    // What the caller changes next (and the redraw it queues) comes after the request left.
    expect(started.some((url) => url.endsWith('/orders/o-1/items'))).toBe(leavesAtOnce);
    await answer;
    const sent = peer.requests.find((request) => request.path === '/api/v1/orders/o-1/items')!;
    expect(sent.headers).toMatchObject({ 'x-device-token': 'dev-token', authorization: expect.stringMatching(/^Bearer /) });
  });

  it('takes the 14-minute lifetime when the session has no expiry', async () => {
    serveWithRenewal();
    let now = NOW;
    const client = makeClient({ now: () => now });
    client.applySession({ accessToken: 'old-token', refreshToken: 'rt-1' });
    now = NOW + 14 * 60_000 - 31_000;
    await expect(client.get('/a')).resolves.toEqual({ sawToken: 'Bearer old-token' });
    now = NOW + 14 * 60_000 - 29_000;
    await expect(client.get('/b')).resolves.toEqual({ sawToken: 'Bearer new-token' });
  });
});
