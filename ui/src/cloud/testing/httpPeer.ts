// A real HTTP server on a free loopback port for the client's tests: each
// request is recorded and answered by the test's own handler.
import { createServer, type IncomingHttpHeaders, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';

export interface RecordedRequest {
  method: string;
  path: string; // with the query
  headers: IncomingHttpHeaders;
  body: string;
}

export type PeerHandler = (request: RecordedRequest, response: ServerResponse) => void;

export interface HttpPeer {
  baseUrl: string;
  server: Server;
  requests: RecordedRequest[];
  handle(handler: PeerHandler): void;
  close(): Promise<void>;
}

export function sendJson(response: ServerResponse, status: number, body: unknown): void {
  response.writeHead(status, { 'Content-Type': 'application/json' });
  response.end(JSON.stringify(body));
}

export function sendError(response: ServerResponse, status: number, code: string, message: string): void {
  sendJson(response, status, { error: { code, message, details: null, requestId: `req-${status}` } });
}

export async function startHttpPeer(): Promise<HttpPeer> {
  let handler: PeerHandler = (_request, response) => sendJson(response, 200, {});
  const requests: RecordedRequest[] = [];
  const server: Server = createServer((incoming, response) => {
    let body = '';
    incoming.setEncoding('utf8');
    incoming.on('data', (chunk: string) => (body += chunk));
    incoming.on('end', () => {
      const request = { method: incoming.method ?? '', path: incoming.url ?? '', headers: incoming.headers, body };
      requests.push(request);
      handler(request, response);
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    baseUrl: `http://127.0.0.1:${port}`,
    server,
    requests,
    handle: (next) => {
      handler = next;
    },
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
