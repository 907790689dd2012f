// The one client of the cloud service's REST interface. Every call goes
// through it: it builds the URL under "/api/v1", adds the device credential,
// the staff access token and the outlet, limits the time, renews an expiring
// token by itself (one renewal at a time) and turns every failure into an
// ApiError.
//
// The counter's one instance is `cloudClient()` (cloudClient.ts); screens go
// through `cloudApi` and never call this class directly.
//
// Seams for the session (set once at start-up with `cloudClient().configure`):
// - `getDevice`: the paired device's `deviceToken` and `outletId`, or null while
//   the counter is not paired. May be async (the token is decrypted on read).
// - `onSession`: a renewal brought a new session answer; the session replaces
//   its staff session with it.
// - `onAuthLost`: renewal was refused (401/403, also when no refresh token is
//   held); the stored tokens are already gone. The session ends the staff
//   session and should ignore this when nobody is signed in.
// Sign-in hands its answer to `applySession`; sign-out calls `clearSession`.
import { ApiError, apiErrorFromResponse, networkError, SESSION_EXPIRED_MESSAGE } from './apiError';
import { mediaUrl } from './media';
import { encodeQuery, type QueryParams } from './query';
import { SessionTokens, windowSessionStorage, type SessionResponse, type TokenStorage } from './sessionTokens';

export const API_PREFIX = '/api/v1';
export const HEALTH_PATH = '/q/health/live';
export const REQUEST_TIME_LIMIT_MS = 20_000;
// A token is renewed before a call when it has this little time left.
export const TOKEN_RENEWAL_MARGIN_MS = 30_000;

export interface DeviceCredentials {
  deviceToken: string;
  outletId: string;
}

export type DeviceProvider = () => DeviceCredentials | null | Promise<DeviceCredentials | null>;

export interface CloudClientHooks {
  getDevice?: DeviceProvider;
  onSession?: (session: SessionResponse) => void;
  onAuthLost?: () => void;
}

export interface CloudClientOptions extends CloudClientHooks {
  baseUrl: string;
  storage?: TokenStorage;
  fetch?: typeof fetch;
  now?: () => number;
  timeLimitMs?: number;
}

export interface RequestOptions {
  auth?: boolean; // default true: send the staff access token
  device?: boolean; // send the device token even without `auth`
  noRetry?: boolean; // never renew-and-repeat after a 401
  query?: QueryParams;
  headers?: Record<string, string>;
}

type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
type SendOptions = RequestOptions & { body?: unknown };

export class CloudClient {
  readonly baseUrl: string;
  private hooks: CloudClientHooks;
  private readonly tokens: SessionTokens;
  private readonly fetchImpl: typeof fetch;
  private readonly timeLimitMs: number;
  private renewal: Promise<string | null> | null = null;

  constructor(options: CloudClientOptions) {
    this.baseUrl = options.baseUrl.replace(/\/+$/, '');
    this.hooks = { getDevice: options.getDevice, onSession: options.onSession, onAuthLost: options.onAuthLost };
    this.tokens = new SessionTokens(options.storage ?? windowSessionStorage(), options.now ?? (() => Date.now()));
    this.fetchImpl = options.fetch ?? ((input, init) => globalThis.fetch(input, init));
    this.timeLimitMs = options.timeLimitMs ?? REQUEST_TIME_LIMIT_MS;
  }

  // Replaces the given hooks; the others stay.
  configure(hooks: CloudClientHooks): void {
    this.hooks = { ...this.hooks, ...hooks };
  }

  get<T>(path: string, options?: RequestOptions): Promise<T> {
    return this.send<T>('GET', path, options ?? {});
  }

  post<T>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.send<T>('POST', path, { ...options, body });
  }

  put<T>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.send<T>('PUT', path, { ...options, body });
  }

  patch<T>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.send<T>('PATCH', path, { ...options, body });
  }

  delete<T>(path: string, options?: RequestOptions): Promise<T> {
    return this.send<T>('DELETE', path, options ?? {});
  }

  async ensureToken(): Promise<string | null> {
    return this.tokens.validAccessToken(TOKEN_RENEWAL_MARGIN_MS) ?? this.refresh();
  }

  // Single-flight: callers that arrive while a renewal runs share its result.
  refresh(): Promise<string | null> {
    this.renewal ??= this.renew().finally(() => {
      this.renewal = null;
    });
    return this.renewal;
  }

  applySession(session: SessionResponse): void {
    this.tokens.apply(session);
  }

  clearSession(): void {
    this.tokens.clear();
  }

  storedRefreshToken(): string | null {
    return this.tokens.refreshToken();
  }

  media(url: string | null | undefined, width?: number): string | null {
    return mediaUrl(this.baseUrl, url, width);
  }

  // The liveness probe outside the API prefix: any answer at all counts as alive.
  async isServiceAlive(): Promise<boolean> {
    try {
      await this.fetchWithLimit(`${this.baseUrl}${HEALTH_PATH}`, { method: 'GET', credentials: 'omit' }, async () => {});
      return true;
    } catch {
      return false;
    }
  }

  private async send<T>(method: Method, path: string, options: SendOptions): Promise<T> {
    const needsAuth = options.auth !== false;
    // With a valid token and a known device the request leaves before this
    // returns, ahead of the redraw the caller's own changes have queued (a
    // KOT is on its way to the kitchen before the screen shows it is busy).
    // A failed renewal does not stop the call: it goes out without a token.
    const current = needsAuth ? this.tokens.validAccessToken(TOKEN_RENEWAL_MARGIN_MS) : null;
    const accessToken = needsAuth && current === null ? await this.ensureToken() : current;
    try {
      return await this.attempt<T>(method, path, options, accessToken);
    } catch (error) {
      if (!(error instanceof ApiError) || error.status !== 401 || !needsAuth || options.noRetry) throw error;
      const renewed = (await this.renewedSince(accessToken)) ?? (await this.refresh());
      if (renewed === null) throw error;
      return this.attempt<T>(method, path, options, renewed);
    }
  }

  // A 401 to a call sent with an older token may come after a renewal that
  // ran meanwhile (another call's) has finished: its token is used, rather
  // than a second renewal that would throw the first one's token away.
  private async renewedSince(sentWith: string | null): Promise<string | null> {
    if (this.renewal) return this.renewal;
    const current = this.tokens.validAccessToken(0);
    return current !== null && current !== sentWith ? current : null;
  }

  private attempt<T>(method: Method, path: string, options: SendOptions, accessToken: string | null): Promise<T> {
    const url = `${this.baseUrl}${API_PREFIX}${path}${encodeQuery(options.query)}`;
    const go = (device: DeviceCredentials | null) => {
      const init: RequestInit = { method, headers: this.headersFor(options, accessToken, device), credentials: 'omit' };
      if (options.body !== undefined) init.body = JSON.stringify(options.body);
      return this.fetchWithLimit(url, init, readResponse<T>);
    };
    const device = this.pairedDevice();
    return device instanceof Promise ? device.then(go) : go(device);
  }

  private headersFor(options: SendOptions, accessToken: string | null, device: DeviceCredentials | null): Record<string, string> {
    const headers: Record<string, string> = { Accept: 'application/json', ...options.headers };
    if (options.body !== undefined) headers['Content-Type'] = 'application/json';
    if (accessToken) headers.Authorization = `Bearer ${accessToken}`;
    if (device) {
      if (options.auth !== false || options.device) headers['X-Device-Token'] = device.deviceToken;
      headers['X-Outlet-Id'] = device.outletId;
    }
    return headers;
  }

  // At once when the provider knows it; an unreadable pairing counts as not paired.
  private pairedDevice(): DeviceCredentials | null | Promise<DeviceCredentials | null> {
    const usable = (device: DeviceCredentials | null | undefined) => (device && device.deviceToken ? device : null);
    let device: ReturnType<DeviceProvider> | undefined;
    try {
      device = this.hooks.getDevice?.();
    } catch {
      return null;
    }
    return device instanceof Promise ? device.then(usable, () => null) : usable(device);
  }

  // The limit runs until the body is read too: a service that sends its
  // headers and then stalls must not leave the call waiting for ever.
  private async fetchWithLimit<T>(url: string, init: RequestInit, read: ResponseReader<T>): Promise<T> {
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      controller.abort();
    }, this.timeLimitMs);
    const lost = () => networkError(timedOut);
    try {
      let response: Response;
      try {
        response = await this.fetchImpl(url, { ...init, signal: controller.signal });
      } catch {
        throw lost();
      }
      return await read(response, lost);
    } finally {
      clearTimeout(timer);
    }
  }

  private async renew(): Promise<string | null> {
    let session: SessionResponse;
    try {
      session = await this.exchangeRefreshToken();
    } catch (error) {
      if (error instanceof ApiError && (error.status === 401 || error.status === 403)) {
        this.clearSession();
        runHook('onAuthLost', () => this.hooks.onAuthLost?.());
      }
      return null; // any other failure keeps the refresh token for the next try
    }
    this.applySession(session);
    runHook('onSession', () => this.hooks.onSession?.(session));
    return session.accessToken;
  }

  private exchangeRefreshToken(): Promise<SessionResponse> {
    const refreshToken = this.tokens.refreshToken();
    if (!refreshToken) {
      return Promise.reject(new ApiError({ status: 401, code: 'UNAUTHORIZED', message: SESSION_EXPIRED_MESSAGE }));
    }
    const body = { client: 'native', refreshToken };
    return this.attempt<SessionResponse>('POST', '/auth/refresh', { auth: false, device: true, noRetry: true, body }, null);
  }
}

// A failing hook must not turn a good renewal into a failed one.
function runHook(name: string, hook: () => void): void {
  try {
    hook();
  } catch (error) {
    console.error(`[cloud] ${name} hook failed`, error);
  }
}

// `lost` is the failure for a body that stopped arriving (time limit or network).
type ResponseReader<T> = (response: Response, lost: () => ApiError) => Promise<T>;

async function readResponse<T>(response: Response, lost: () => ApiError): Promise<T> {
  const isJson = (response.headers.get('Content-Type') ?? '').includes('application/json');
  if (!response.ok) {
    const body: unknown = await response.json().catch(() => undefined);
    throw apiErrorFromResponse(response.status, body);
  }
  if (response.status === 204) return undefined as T;
  let text: string;
  try {
    text = await response.text();
  } catch {
    throw lost();
  }
  if (!isJson) return text as T;
  try {
    return JSON.parse(text) as T;
  } catch {
    throw apiErrorFromResponse(response.status, undefined);
  }
}

export function createCloudClient(options: CloudClientOptions): CloudClient {
  return new CloudClient(options);
}
