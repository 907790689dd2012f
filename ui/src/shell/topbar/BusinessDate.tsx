// The business date, or a warning button while yesterday's day is still open.
import { useNavigate } from 'react-router';
import { businessDayLag } from '../../time/businessDay';
import { useMinuteClock } from '../../time/useClocks';

const dateFormat = new Intl.DateTimeFormat('en-IN', { day: '2-digit', month: 'short', year: 'numeric', timeZone: 'UTC' });

// A YYYY-MM-DD business date as "10 Mar 2026"; other text as it came.
export function formatBusinessDate(isoDate: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDate);
  return match ? dateFormat.format(Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]))) : isoDate;
}

export function BusinessDate({ businessDate, timezone }: { businessDate: string | null; timezone: string | null }) {
  const minute = useMinuteClock();
  const navigate = useNavigate();
  if (!businessDate) return null;
  const date = formatBusinessDate(businessDate);
  if (businessDayLag(businessDate, timezone, minute) > 0) {
    return (
      <button
        type="button"
        className="business-date business-date--open"
        title="Bills still go to this business day until the day is closed"
        aria-label={`Day of ${date} still open · close it`}
        onClick={() => navigate('/day-end')}
      >
        <span className="long-form" aria-hidden>
          Day of {date} still open · close it
        </span>
        <span className="short-form" aria-hidden>
          Close day of {date}
        </span>
      </button>
    );
  }
  return (
    <span className="business-date wide-only" title="Business date">
      {date}
    </span>
  );
}
