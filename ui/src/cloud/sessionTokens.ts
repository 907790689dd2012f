// The staff member's tokens as the client holds them: the access token with its
// expiry in memory, the refresh token in the window's session storage (gone
// when the application closes).

export const REFRESH_TOKEN_KEY = 'pantrova-pos-rt';
// A session answer without an expiry is taken to last this long.
export const DEFAULT_ACCESS_TOKEN_LIFETIME_MS = 14 * 60 * 1000;

// The answer of PIN sign-in and of renewal, as far as the client reads it.
export interface SessionResponse {
  accessToken: string;
  accessTokenExpiresAt?: string | null;
  refreshToken?: string | null;
}

export interface TokenStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

// Session storage can be missing or refuse access (private modes); the tokens
// then live as long as the page.
export function windowSessionStorage(): TokenStorage {
  try {
    const storage = (globalThis as { sessionStorage?: TokenStorage }).sessionStorage;
    if (storage) return storage;
  } catch {
    // fall through to the page-lifetime store
  }
  const values = new Map<string, string>();
  return {
    getItem: (key) => values.get(key) ?? null,
    setItem: (key, value) => void values.set(key, value),
    removeItem: (key) => void values.delete(key),
  };
}

export class SessionTokens {
  private accessToken: string | null = null;
  private expiresAt = 0;

  constructor(
    private readonly storage: TokenStorage,
    private readonly now: () => number,
  ) {}

  // The access token when it stays valid for more than `marginMs` from now.
  validAccessToken(marginMs: number): string | null {
    if (this.accessToken === null) return null;
    return this.expiresAt - this.now() > marginMs ? this.accessToken : null;
  }

  refreshToken(): string | null {
    try {
      const token = this.storage.getItem(REFRESH_TOKEN_KEY);
      return token === '' ? null : token;
    } catch {
      return null;
    }
  }

  apply(session: SessionResponse): void {
    this.accessToken = session.accessToken;
    const parsed = session.accessTokenExpiresAt ? Date.parse(session.accessTokenExpiresAt) : Number.NaN;
    this.expiresAt = Number.isFinite(parsed) ? parsed : this.now() + DEFAULT_ACCESS_TOKEN_LIFETIME_MS;
    if (session.refreshToken) this.writeRefreshToken(session.refreshToken);
  }

  clear(): void {
    this.accessToken = null;
    this.expiresAt = 0;
    try {
      this.storage.removeItem(REFRESH_TOKEN_KEY);
    } catch {
      // nothing stored that could outlive the page
    }
  }

  private writeRefreshToken(token: string): void {
    try {
      this.storage.setItem(REFRESH_TOKEN_KEY, token);
    } catch {
      // storage refused: renewal is then lost with the page, as with no storage
    }
  }
}
