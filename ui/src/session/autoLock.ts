// Locks an unattended counter: any press, move, key or wheel counts as use;
// the shared ticker locks once the outlet's quiet period has passed.
import { subscribeTicker, tickerNow } from '../time/ticker';

const ACTIVITY_EVENTS = ['pointerdown', 'pointermove', 'keydown', 'wheel'] as const;

export interface AutoLockOptions {
  // The outlet's posAutoLockMinutes; 0 or less never locks.
  minutes: () => number;
  isLocked: () => boolean;
  lock: () => void;
  target?: Pick<Window, 'addEventListener' | 'removeEventListener'>;
}

export function startAutoLock({ minutes, isLocked, lock, target = window }: AutoLockOptions): () => void {
  let lastActivity = tickerNow();
  const markActivity = () => {
    lastActivity = tickerNow();
  };
  for (const type of ACTIVITY_EVENTS) target.addEventListener(type, markActivity, { capture: true, passive: true });
  const stopTicker = subscribeTicker((now) => {
    const quietMinutes = minutes();
    if (isLocked()) {
      lastActivity = now; // the quiet period starts again when the counter is unlocked
      return;
    }
    if (quietMinutes > 0 && now - lastActivity > quietMinutes * 60_000) lock();
  });
  return () => {
    stopTicker();
    for (const type of ACTIVITY_EVENTS) target.removeEventListener(type, markActivity, { capture: true });
  };
}
