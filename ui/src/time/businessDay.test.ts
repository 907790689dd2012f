import { describe, expect, it } from 'vitest';
import { businessDayLag } from './businessDay';
import { outletClockAt } from './clocks';

// 04:59 and 05:00 on 11 March in Kolkata (UTC+05:30).
const at = (localTime: string) => Date.parse(`2025-03-11T${localTime}:00+05:30`);

describe('businessDayLag', () => {
  it.each([
    { businessDate: '2025-03-10', now: at('04:59'), lag: 0 },
    { businessDate: '2025-03-10', now: at('05:00'), lag: 1 },
    { businessDate: '2025-03-10', now: at('03:00'), lag: 0 },
    { businessDate: '2025-03-08', now: at('12:00'), lag: 3 },
    { businessDate: '2025-03-11', now: at('12:00'), lag: 0 },
    { businessDate: '2025-03-12', now: at('12:00'), lag: 0 }, // ahead counts as none
    { businessDate: null, now: at('12:00'), lag: 0 },
    { businessDate: 'soon', now: at('12:00'), lag: 0 },
  ])('$businessDate at $now gives $lag', ({ businessDate, now, lag }) => {
    expect(businessDayLag(businessDate, 'Asia/Kolkata', now)).toBe(lag);
  });

  it('counts in the outlet zone, with Asia/Kolkata when none is given', () => {
    const now = Date.parse('2025-03-11T02:00:00Z'); // 07:30 in Kolkata, 21:00 of 10 March in New York
    expect(businessDayLag('2025-03-10', undefined, now)).toBe(1);
    expect(businessDayLag('2025-03-10', 'America/New_York', now)).toBe(0);
  });
});

describe('outletClockAt', () => {
  it('gives the weekday and minute of the day in the outlet zone', () => {
    // Tuesday 11 March 2025, 04:59 in Kolkata.
    expect(outletClockAt(at('04:59') + 30_000, 'Asia/Kolkata')).toEqual({ isoDayOfWeek: 2, minuteOfDay: 299 });
  });
});
