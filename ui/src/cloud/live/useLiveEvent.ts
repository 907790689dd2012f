// A screen's live-event handler, registered while the screen is shown. The
// latest handler runs, so it may read the screen's current state.
import { useEffect, useRef } from 'react';
import type { LiveHandler, EVERY_EVENT } from './liveHandlers';
import type { LiveEventType } from './liveMessage';
import { onLive } from './live';

export function useLiveEvent(type: LiveEventType | typeof EVERY_EVENT, handler: LiveHandler): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => onLive(type, (payload, message) => latest.current(payload, message)), [type]);
}
