// When a guide starts: after its delay on a first visit, retrying while its
// elements are not yet on screen, and on every replay request.
import { useEffect, useRef, useState } from 'react';
import { isAnyLayerOpen } from '../layers';
import { GUIDE_REPLAY_EVENT, isGuideDone } from './guideStorage';

export const GUIDE_START_DELAY_MS = 700;
export const GUIDE_RETRY_MS = 500;
export const GUIDE_MAX_RETRIES = 20;

export interface GuideStartOptions {
  id: string;
  enabled: boolean;
  startDelayMs: number;
  // Whether at least one step's element is visible now.
  hasVisibleStep: () => boolean;
}

export function useGuideStart({ id, enabled, startDelayMs, hasVisibleStep }: GuideStartOptions) {
  const [running, setRunning] = useState(false);
  const visible = useRef(hasVisibleStep);
  visible.current = hasVisibleStep;

  useEffect(() => {
    if (!enabled) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A dialog or pop-over in front of the screen would hide what the guide points at.
    const tryStart = (retriesLeft: number) => {
      if (!isAnyLayerOpen() && visible.current()) setRunning(true);
      else if (retriesLeft > 0) timer = setTimeout(() => tryStart(retriesLeft - 1), GUIDE_RETRY_MS);
    };
    const begin = (delayMs: number) => {
      clearTimeout(timer);
      timer = setTimeout(() => tryStart(GUIDE_MAX_RETRIES), delayMs);
    };
    if (!isGuideDone(id)) begin(startDelayMs);
    const onReplay = (event: Event) => {
      const wanted = (event as CustomEvent<string | undefined>).detail;
      if (wanted === undefined || wanted === null || wanted === id) begin(0);
    };
    window.addEventListener(GUIDE_REPLAY_EVENT, onReplay);
    return () => {
      clearTimeout(timer);
      window.removeEventListener(GUIDE_REPLAY_EVENT, onReplay);
    };
  }, [id, enabled, startDelayMs]);

  return { running, stop: () => setRunning(false) };
}
