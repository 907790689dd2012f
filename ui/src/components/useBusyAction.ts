import { useCallback, useRef, useState } from 'react';

// Runs one action at a time and says when it is running, so that its button
// can show a busy state and a second tap does nothing. The action reports
// its own failures; the busy state ends either way.
export function useBusyAction<A extends unknown[]>(action: (...args: A) => void | Promise<void>) {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const latest = useRef(action);
  latest.current = action;
  const run = useCallback(async (...args: A) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await latest.current(...args);
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}
