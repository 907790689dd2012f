// How far the cloud service's clock is ahead of this computer's; every "now"
// the screens show is corrected by it.

let offsetMs = 0;

export function serverClockOffset(): number {
  return offsetMs;
}

// From the outlet data's `serverTime`; an unparsable value changes nothing.
export function setServerTime(serverTime: unknown, localNow: number = Date.now()): void {
  if (typeof serverTime !== 'string') return;
  const serverMs = Date.parse(serverTime);
  if (Number.isFinite(serverMs)) offsetMs = serverMs - localNow;
}

export function resetServerClockOffset(): void {
  offsetMs = 0;
}
