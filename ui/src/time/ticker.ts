// The shared one-second ticker: one interval for the whole screen, running
// while anyone listens, so that every clock on screen changes at the same tick.
import { serverClockOffset } from './serverClock';

export type TickListener = (nowMs: number) => void;

export const TICK_MS = 1000;

// Wrapped so that one function subscribed twice is two subscriptions.
const listeners = new Set<{ listener: TickListener }>();
let timer: ReturnType<typeof setInterval> | null = null;
let lastTick = 0;

function correctedLocalNow(): number {
  return Date.now() + serverClockOffset();
}

function tick(): void {
  lastTick = correctedLocalNow();
  for (const entry of [...listeners]) {
    try {
      entry.listener(lastTick);
    } catch (error) {
      console.error('[ticker] listener error', error);
    }
  }
}

export function subscribeTicker(listener: TickListener): () => void {
  const entry = { listener };
  listeners.add(entry);
  if (timer === null) {
    lastTick = correctedLocalNow();
    timer = setInterval(tick, TICK_MS);
  }
  return () => {
    listeners.delete(entry);
    if (listeners.size === 0 && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
}

// The last tick while the ticker runs, else the corrected local clock.
export function tickerNow(): number {
  return timer !== null ? lastTick : correctedLocalNow();
}
