// A 401 that arrives after a renewal has already finished.
import type { ServerResponse } from 'node:http';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createCloudClient } from './client';
import { REFRESH_TOKEN_KEY, windowSessionStorage } from './sessionTokens';
import { sendError, sendJson, startHttpPeer, type HttpPeer } from './testing/httpPeer';

const NOW = Date.parse('2025-03-11T10:00:00Z');
let peer: HttpPeer;

beforeEach(async () => {
  peer = await startHttpPeer();
  windowSessionStorage().removeItem(REFRESH_TOKEN_KEY);
});
afterEach(() => peer.close());

describe('a late 401', () => {
  it('uses the renewal that just finished instead of starting another', async () => {
    let heldAnswer: ServerResponse | null = null;
    let renewals = 0;
    peer.handle((request, response) => {
      if (request.path === '/api/v1/auth/refresh') {
        renewals += 1;
        return sendJson(response, 200, {
          accessToken: `new-token-${renewals}`,
          accessTokenExpiresAt: new Date(NOW + 600_000).toISOString(),
          refreshToken: `rt-${renewals + 1}`,
        });
      }
      if (request.headers.authorization !== 'Bearer old-token') {
        return sendJson(response, 200, { path: request.path, sawToken: request.headers.authorization });
      }
      // The bill's answer is held back until the floor's renewal is over.
      if (request.path === '/api/v1/orders/o1') heldAnswer = response;
      else sendError(response, 401, 'UNAUTHORIZED', 'expired');
    });
    const client = createCloudClient({ baseUrl: peer.baseUrl, now: () => NOW, getDevice: () => null });
    client.applySession({ accessToken: 'old-token', accessTokenExpiresAt: new Date(NOW + 600_000).toISOString(), refreshToken: 'rt-1' });

    const order = client.get('/orders/o1');
    await expect(client.get('/floor')).resolves.toEqual({ path: '/api/v1/floor', sawToken: 'Bearer new-token-1' });
    expect(heldAnswer).not.toBeNull();
    sendError(heldAnswer!, 401, 'UNAUTHORIZED', 'expired');

    await expect(order).resolves.toEqual({ path: '/api/v1/orders/o1', sawToken: 'Bearer new-token-1' });
    expect(renewals).toBe(1);
  });
});
