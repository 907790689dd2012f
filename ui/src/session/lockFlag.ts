// The lock survives a reload of the window (not a restart of the app): the
// flag lives in the window's session storage.
export const LOCK_FLAG_KEY = 'pantrova-pos-locked';

function windowStorage(): Storage | null {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
}

export function readLockFlag(): boolean {
  try {
    return windowStorage()?.getItem(LOCK_FLAG_KEY) === 'true';
  } catch {
    return false;
  }
}

export function writeLockFlag(locked: boolean): void {
  try {
    if (locked) windowStorage()?.setItem(LOCK_FLAG_KEY, 'true');
    else windowStorage()?.removeItem(LOCK_FLAG_KEY);
  } catch {
    // storage blocked: the lock then holds until the window reloads
  }
}
