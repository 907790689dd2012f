// The inbox's own wording: the waiting online orders, and times of day.
import { billTimeText } from '../bills/billTexts';

export const NOTE_MAX_CHARACTERS = 200;

export function onlineWaitingText(count: number): string {
  return count === 1 ? '1 online order is waiting' : `${count} online orders are waiting`;
}

// "1:05 pm" in the outlet's time zone, for an ISO text or a moment in milliseconds.
export function inboxTimeText(at: string | number | null | undefined, timezone: string | null): string {
  return billTimeText(typeof at === 'number' ? new Date(at).toISOString() : at, timezone);
}
