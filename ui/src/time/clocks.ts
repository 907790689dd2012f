// Clocks derived from the shared ticker: of minute resolution, and the outlet's
// weekday and minute of the day that schedule prices go by.
import { clockAt } from '../money/pricing';
import type { OutletClock } from '../money/moneyRecords';
import { subscribeTicker, tickerNow } from './ticker';

const MINUTE_MS = 60_000;

export function minuteOf(nowMs: number): number {
  return Math.floor(nowMs / MINUTE_MS) * MINUTE_MS;
}

export function minuteNow(): number {
  return minuteOf(tickerNow());
}

// Called with the new minute only when the minute changes.
export function subscribeMinuteClock(listener: (minuteMs: number) => void): () => void {
  let current = minuteNow();
  return subscribeTicker((nowMs) => {
    const minute = minuteOf(nowMs);
    if (minute === current) return;
    current = minute;
    listener(minute);
  });
}

export function outletClockAt(nowMs: number, timezone?: string | null): OutletClock {
  return clockAt(minuteOf(nowMs), timezone);
}

export function outletClockNow(timezone?: string | null): OutletClock {
  return outletClockAt(tickerNow(), timezone);
}
