// For tests: the cloud answered by a real HTTP server on loopback, route by
// route as a test scripts it, with the shared cloud client pointed at it and
// signed in as a staff member.
import { createCloudClient } from '../client';
import { replaceCloudClient } from '../cloudClient';
import { sendJson, startHttpPeer } from './httpPeer';

export interface RecordedCall {
  method: string;
  // The path under "/api/v1", with its query.
  path: string;
  body: unknown;
  authorization: string | null;
}

export interface StandInAnswer {
  status?: number;
  body?: unknown;
}

// "POST /auth/manager-verify" → the answer, or a function of the call.
export type StandInRoutes = Record<string, StandInAnswer | ((call: RecordedCall) => StandInAnswer)>;

export interface CloudStandIn {
  baseUrl: string;
  readonly requests: RecordedCall[];
  // Replaces or adds routes while the test runs.
  answer(routes: StandInRoutes): void;
  close(): Promise<void>;
}

export const STAND_IN_ACCESS_TOKEN = 'staff-access-token';

export async function startCloudStandIn(initialRoutes: StandInRoutes = {}): Promise<CloudStandIn> {
  const routes: StandInRoutes = { ...initialRoutes };
  const peer = await startHttpPeer();
  const calls: RecordedCall[] = [];
  peer.handle((request, response) => {
    const call: RecordedCall = {
      method: request.method,
      path: request.path.replace(/^\/api\/v1/, ''),
      body: request.body ? JSON.parse(request.body) : undefined,
      authorization: typeof request.headers.authorization === 'string' ? request.headers.authorization : null,
    };
    calls.push(call);
    const route = routes[`${call.method} ${call.path.split('?')[0]}`];
    const answer = typeof route === 'function' ? route(call) : route;
    if (!answer) sendJson(response, 404, { error: { code: 'NOT_FOUND', message: `No route ${call.path}` } });
    else if (answer.body === undefined) response.writeHead(answer.status ?? 204).end();
    else sendJson(response, answer.status ?? 200, answer.body);
  });

  const client = createCloudClient({ baseUrl: peer.baseUrl });
  client.applySession({ accessToken: STAND_IN_ACCESS_TOKEN, accessTokenExpiresAt: new Date(Date.now() + 3_600_000).toISOString() });
  replaceCloudClient(client);

  return {
    baseUrl: peer.baseUrl,
    requests: calls,
    answer: (more) => Object.assign(routes, more),
    close: () => peer.close(),
  };
}
