// How many days the outlet's open business date lies behind today. The
// business day turns at 05:00 local time: a sale at 03:00 still belongs to the
// evening before.
import { tickerNow } from './ticker';

export const DEFAULT_TIMEZONE = 'Asia/Kolkata';
const DAY_TURN_MS = 5 * 60 * 60 * 1000;
const DAY_MS = 24 * 60 * 60 * 1000;

const dateFormats = new Map<string, Intl.DateTimeFormat>();

// en-CA writes dates as YYYY-MM-DD. A zone Intl refuses falls back to this
// computer's own zone, as the outlet's prices do.
function dateFormatFor(timezone: string): Intl.DateTimeFormat {
  let format = dateFormats.get(timezone);
  if (!format) {
    const options: Intl.DateTimeFormatOptions = { year: 'numeric', month: '2-digit', day: '2-digit' };
    try {
      format = new Intl.DateTimeFormat('en-CA', { ...options, timeZone: timezone });
    } catch {
      format = new Intl.DateTimeFormat('en-CA', options);
    }
    dateFormats.set(timezone, format);
  }
  return format;
}

function dayNumber(isoDate: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDate);
  if (!match) return null;
  return Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])) / DAY_MS;
}

export function businessToday(timezone?: string | null, nowMs: number = tickerNow()): string {
  return dateFormatFor(timezone || DEFAULT_TIMEZONE).format(nowMs - DAY_TURN_MS);
}

export function businessDayLag(
  businessDate: string | null | undefined,
  timezone?: string | null,
  nowMs: number = tickerNow(),
): number {
  if (!businessDate) return 0;
  const open = dayNumber(businessDate);
  const today = dayNumber(businessToday(timezone, nowMs));
  if (open === null || today === null) return 0;
  return Math.max(0, Math.round(today - open));
}
