// How long the live socket waits before trying again: doubling from 1 s up to
// 30 s, each wait a random time between half the base and the base, so that
// the outlet's counters do not all come back at the same instant.

export const MAX_RECONNECT_BASE_MS = 30_000;
const FIRST_BASE_MS = 1000;
const MAX_DOUBLINGS = 5;

export function reconnectBaseMs(attempts: number): number {
  return Math.min(MAX_RECONNECT_BASE_MS, FIRST_BASE_MS * 2 ** Math.min(attempts, MAX_DOUBLINGS));
}

// `random` in [0, 1), as Math.random gives.
export function reconnectDelayMs(attempts: number, random: () => number = Math.random): number {
  const base = reconnectBaseMs(attempts);
  return Math.round(base / 2 + random() * (base / 2));
}
