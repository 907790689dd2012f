// Times and dates of the lock screen in the outlet's time zone, "en-IN" style.
import { outletDataState } from '../cloud/outlet/outletData';

export const DEFAULT_TIMEZONE = 'Asia/Kolkata';

const TIME: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit' };
const DATE: Intl.DateTimeFormatOptions = { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' };

const formats = new Map<string, Intl.DateTimeFormat>();

function formatIn(options: Intl.DateTimeFormatOptions, timezone: string): Intl.DateTimeFormat {
  const key = `${timezone}|${JSON.stringify(options)}`;
  let format = formats.get(key);
  if (!format) {
    try {
      format = new Intl.DateTimeFormat('en-IN', { ...options, timeZone: timezone });
    } catch {
      format = new Intl.DateTimeFormat('en-IN', { ...options, timeZone: DEFAULT_TIMEZONE }); // an unknown zone name
    }
    formats.set(key, format);
  }
  return format;
}

export function outletTimezone(): string {
  return outletDataState().data?.outlet.timezone || DEFAULT_TIMEZONE;
}

export function formatOutletTime(at: number | string, timezone: string = outletTimezone()): string {
  return formatIn(TIME, timezone).format(typeof at === 'string' ? Date.parse(at) : at);
}

export function formatOutletDate(at: number, timezone: string = outletTimezone()): string {
  return formatIn(DATE, timezone).format(at);
}
