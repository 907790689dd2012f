import type { Page, Request } from 'playwright-core';

const CREDENTIAL_HEADERS = ['authorization', 'x-device-token', 'x-outlet-id'] as const;

export interface CounterReader {
  // GET a path under /api/v1 with the credentials of the page's latest signed-in call.
  get<T>(path: string): Promise<T>;
}

// What the cloud holds, read as the counter's signed-in staff would read it:
// the page's own latest credentials, so that the test needs no sign-in of its own.
export function readAsCounter(page: Page, baseUrl: () => string): CounterReader {
  let credentials: Record<string, string> | null = null;
  page.on('request', (request: Request) => {
    if (!new URL(request.url()).pathname.startsWith('/api/v1/')) return;
    request
      .allHeaders()
      .then((headers) => {
        if (!headers.authorization) return;
        credentials = Object.fromEntries(CREDENTIAL_HEADERS.flatMap((name) => (headers[name] ? [[name, headers[name]]] : [])));
      })
      // A request still in flight when the page closes has no headers to give.
      .catch(() => {});
  });
  return {
    async get<T>(path: string): Promise<T> {
      if (!credentials) throw new Error('the counter has made no signed-in call yet');
      const response = await fetch(`${baseUrl()}/api/v1${path}`, { headers: credentials });
      if (!response.ok) throw new Error(`GET ${path} answered ${response.status}: ${await response.text()}`);
      return (await response.json()) as T;
    },
  };
}
