// Keeps the device credential unreadable at rest. Inside the desktop host the
// host seals it with the user's own protection (DPAPI on Windows, a per-user
// key file on Linux); in a browser an AES-GCM key that cannot be exported
// stays in the page's IndexedDB, so a copied local storage is useless alone.
import { createStore, get, set, type UseStore } from 'idb-keyval';
import { invokeHost, isDesktopHost } from '../bridge/host';

export interface SecretSealer {
  seal(text: string): Promise<string>;
  open(sealed: string): Promise<string>;
}

// The sealed text names who sealed it, so that a record from elsewhere is not
// handed to the wrong opener.
const HOST_PREFIX = 'host.v1.';
const BROWSER_PREFIX = 'web.v1.';

type HostInvoke = <T>(cmd: string, args: Record<string, unknown>) => Promise<T>;

export function hostSealer(invoke: HostInvoke = invokeHost): SecretSealer {
  return {
    async seal(text) {
      const { sealed } = await invoke<{ sealed: string }>('secret_protect', { text });
      return HOST_PREFIX + sealed;
    },
    async open(sealed) {
      if (!sealed.startsWith(HOST_PREFIX)) throw new Error('The saved pairing was not sealed by this app.');
      const answer = await invoke<{ text: string }>('secret_unprotect', { sealed: sealed.slice(HOST_PREFIX.length) });
      return answer.text;
    },
  };
}

const KEY_NAME = 'device-token-key';
let browserKeyStore: UseStore | null = null;

function defaultKeyStore(): UseStore {
  browserKeyStore ??= createStore('pantrova-pos-secrets', 'keys');
  return browserKeyStore;
}

async function browserKey(store: UseStore, create: boolean): Promise<CryptoKey | null> {
  const existing = await get<CryptoKey>(KEY_NAME, store);
  if (existing || !create) return existing ?? null;
  const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
  await set(KEY_NAME, key, store);
  return key;
}

function toBase64(bytes: Uint8Array): string {
  return btoa(String.fromCharCode(...bytes));
}

function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  return Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
}

export function browserSealer(store: UseStore = defaultKeyStore()): SecretSealer {
  return {
    async seal(text) {
      const key = (await browserKey(store, true)) as CryptoKey;
      const iv = crypto.getRandomValues(new Uint8Array(12));
      const sealed = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(text));
      return `${BROWSER_PREFIX}${toBase64(iv)}.${toBase64(new Uint8Array(sealed))}`;
    },
    async open(sealed) {
      const [iv, data] = sealed.startsWith(BROWSER_PREFIX) ? sealed.slice(BROWSER_PREFIX.length).split('.') : [];
      const key = await browserKey(store, false);
      if (!iv || !data || !key) throw new Error('The saved pairing cannot be read on this computer.');
      const text = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: fromBase64(iv) }, key, fromBase64(data));
      return new TextDecoder().decode(text);
    },
  };
}

export function defaultSealer(): SecretSealer {
  return isDesktopHost() ? hostSealer() : browserSealer();
}
