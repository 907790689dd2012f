import { useMinuteClock } from '../../time/useClocks';

const formats = new Map<string, Intl.DateTimeFormat>();

function timeFormat(timezone: string | null): Intl.DateTimeFormat {
  const zone = timezone ?? '';
  let format = formats.get(zone);
  if (!format) {
    const options: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit' };
    try {
      format = new Intl.DateTimeFormat('en-IN', timezone ? { ...options, timeZone: timezone } : options);
    } catch {
      format = new Intl.DateTimeFormat('en-IN', options);
    }
    formats.set(zone, format);
  }
  return format;
}

// Server-corrected, turning with the shared minute clock.
export function TopBarClock({ timezone }: { timezone: string | null }) {
  const minute = useMinuteClock();
  return <time className="top-bar__clock extra-wide-only">{timeFormat(timezone).format(minute)}</time>;
}
