// A screen's guided tour. The screen declares it; it runs once per computer
// and again whenever the Help menu asks for it.
import { useRef } from 'react';
import { GuideOverlay } from './GuideOverlay';
import { useRegisterGuide } from './guideRegistry';
import { markGuideDone } from './guideStorage';
import { visibleSteps, type GuideStep } from './guideSteps';
import { GUIDE_START_DELAY_MS, useGuideStart } from './useGuideStart';

export interface ScreenGuideProps {
  id: string;
  steps: readonly GuideStep[];
  enabled?: boolean;
  startDelayMs?: number;
}

export function ScreenGuide({ id, steps, enabled = true, startDelayMs = GUIDE_START_DELAY_MS }: ScreenGuideProps) {
  useRegisterGuide(id);
  const focusBefore = useRef<HTMLElement | null>(null);
  const { running, stop } = useGuideStart({
    id,
    enabled,
    startDelayMs,
    hasVisibleStep: () => {
      const found = visibleSteps(steps).length > 0;
      if (found) focusBefore.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
      return found;
    },
  });
  if (!running) return null;

  const close = () => {
    markGuideDone(id);
    stop();
    focusBefore.current?.focus();
  };
  return <GuideOverlay steps={steps} onClose={close} />;
}
