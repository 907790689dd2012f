// How long ago something began, as the counter's tiles and lists show it.
const MINUTE_MS = 60_000;

// "<m>m" under an hour, else "<h>h <mm>m"; a start ahead of the clock shows "0m".
export function elapsedText(since: string, nowMs: number): string {
  const start = Date.parse(since);
  const minutes = Number.isNaN(start) ? 0 : Math.max(0, Math.floor((nowMs - start) / MINUTE_MS));
  if (minutes < 60) return `${minutes}m`;
  return `${Math.floor(minutes / 60)}h ${String(minutes % 60).padStart(2, '0')}m`;
}
