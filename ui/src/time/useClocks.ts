// The shared clocks as React state: components redraw on the tick or the
// minute, all at the same instant.
import { useEffect, useState } from 'react';
import { minuteNow, subscribeMinuteClock } from './clocks';
import { subscribeTicker, tickerNow } from './ticker';

export function useNow(): number {
  const [now, setNow] = useState(tickerNow);
  useEffect(() => subscribeTicker(setNow), []);
  return now;
}

export function useMinuteClock(): number {
  const [minute, setMinute] = useState(minuteNow);
  useEffect(() => {
    setMinute(minuteNow()); // the minute may have turned between render and subscription
    return subscribeMinuteClock(setMinute);
  }, []);
  return minute;
}
