import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { minuteNow, subscribeMinuteClock } from './clocks';
import { resetServerClockOffset, serverClockOffset, setServerTime } from './serverClock';
import { subscribeTicker, tickerNow } from './ticker';
import { newTimeOrderedId } from './timeOrderedId';

const LOCAL = Date.parse('2025-03-11T10:00:20.000Z');

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(LOCAL);
  resetServerClockOffset();
});
afterEach(() => {
  vi.useRealTimers();
  resetServerClockOffset();
});

describe('server clock offset', () => {
  it('puts every now of the ticker and the minute clock 90 s ahead; new ids keep the local clock', () => {
    setServerTime(new Date(LOCAL + 90_000).toISOString());
    expect(serverClockOffset()).toBe(90_000);
    expect(tickerNow()).toBe(LOCAL + 90_000);
    expect(minuteNow()).toBe(Date.parse('2025-03-11T10:01:00.000Z'));
    const ticks: number[] = [];
    const stop = subscribeTicker((now) => ticks.push(now));
    vi.advanceTimersByTime(2000);
    expect(ticks).toEqual([LOCAL + 91_000, LOCAL + 92_000]);
    stop();
    expect(parseInt(newTimeOrderedId().replace(/-/g, '').slice(0, 12), 16)).toBe(LOCAL + 2000);
  });

  it.each(['yesterday', '', 42, null])('an unparsable server time %j changes nothing', (serverTime) => {
    setServerTime(new Date(LOCAL + 5000).toISOString());
    setServerTime(serverTime);
    expect(serverClockOffset()).toBe(5000);
  });
});

describe('shared ticker', () => {
  it('runs one interval while anyone listens, isolating a listener that throws', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const heard: string[] = [];
    const stopFirst = subscribeTicker(() => {
      throw new Error('gone');
    });
    const stopSecond = subscribeTicker(() => heard.push('second'));
    expect(vi.getTimerCount()).toBe(1);
    vi.advanceTimersByTime(1000);
    expect(heard).toEqual(['second']);
    expect(errors).toHaveBeenCalledWith('[ticker] listener error', expect.any(Error));
    vi.advanceTimersByTime(400);
    expect(tickerNow()).toBe(LOCAL + 1000); // the last tick while it runs
    stopFirst();
    stopSecond();
    expect(vi.getTimerCount()).toBe(0);
    expect(tickerNow()).toBe(LOCAL + 1400);
    errors.mockRestore();
  });

  it('the minute clock changes only when the minute does', () => {
    const minutes: number[] = [];
    const stop = subscribeMinuteClock((minute) => minutes.push(minute));
    vi.advanceTimersByTime(39_000); // 10:00:59
    expect(minutes).toEqual([]);
    vi.advanceTimersByTime(1000);
    expect(minutes).toEqual([Date.parse('2025-03-11T10:01:00.000Z')]);
    vi.advanceTimersByTime(59_000);
    expect(minutes).toHaveLength(1);
    stop();
  });
});
