// A running guide: the outlined element, the dimmed rest and the step card.
// Escape closes, the arrows step, function keys are held back from the screen.
// The guide is a layer of its own: while it runs the screen under the dim
// takes no taps (a tap anywhere but the card does nothing) and no keys.
import { X } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { isFunctionKey } from '../keyboard';
import { isTopLayer, useLayer } from '../layers';
import { outlineBox, placeGuideCard } from './guidePlacement';
import { visibleBox, visibleSteps, type GuideStep } from './guideSteps';

interface GuideOverlayProps {
  steps: readonly GuideStep[];
  onClose: () => void;
}

// Re-measures whenever the window scrolls or resizes.
function useLayoutTick(): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    const bump = () => setTick((value) => value + 1);
    window.addEventListener('resize', bump);
    window.addEventListener('scroll', bump, true);
    return () => {
      window.removeEventListener('resize', bump);
      window.removeEventListener('scroll', bump, true);
    };
  }, []);
  return tick;
}

export function GuideOverlay({ steps, onClose }: GuideOverlayProps) {
  useLayoutTick();
  const shown = visibleSteps(steps);
  const [index, setIndex] = useState(0);
  const stepIndex = Math.min(index, Math.max(0, shown.length - 1));
  const step = shown[stepIndex];
  const isLast = stepIndex >= shown.length - 1;
  const nextButton = useRef<HTMLButtonElement>(null);
  const layer = useLayer();
  const latest = useRef({ isLast, onClose });
  latest.current = { isLast, onClose };

  useLayoutEffect(() => {
    if (step) document.querySelector(step.target)?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [step]);

  useEffect(() => {
    nextButton.current?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      const { key } = event;
      if (!isTopLayer(layer)) return; // a dialog opened over the guide has the keys
      if (key !== 'Escape' && key !== 'ArrowRight' && key !== 'ArrowLeft' && !isFunctionKey(key)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (key === 'Escape' || (key === 'ArrowRight' && latest.current.isLast)) latest.current.onClose();
      else if (key === 'ArrowRight') setIndex((value) => value + 1);
      else if (key === 'ArrowLeft') setIndex((value) => Math.max(0, value - 1));
    };
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [layer]);

  const element = step ? visibleBox(step.target) : null;
  const placement = placeGuideCard(element, { width: window.innerWidth, height: window.innerHeight });
  const outline = element ? outlineBox(element) : null;

  return (
    <div className="guide">
      {outline ? (
        <div className="guide__outline" style={{ ...outline }} />
      ) : (
        <div className="guide__dim" />
      )}
      <div
        className={`guide__card guide__card--${placement.side}`}
        role="dialog"
        aria-label={step?.title ?? 'Guide'}
        style={{ width: placement.width, left: placement.left, top: placement.top, bottom: placement.bottom }}
      >
        {placement.pointerLeft !== undefined && <span className="guide__pointer" style={{ left: placement.pointerLeft }} />}
        <button type="button" className="guide__close" aria-label="Close the guide" onClick={onClose}>
          <X size={16} aria-hidden />
        </button>
        <p className="guide__step-number">{stepIndex + 1}</p>
        <h3 className="guide__title">{step?.title}</h3>
        <p className="guide__body">{step?.body}</p>
        <div className="guide__controls">
          <span className="guide__dots" role="img" aria-label={`Step ${stepIndex + 1} of ${shown.length}`}>
            {shown.map((shownStep, at) => (
              <span key={shownStep.target} className={`guide__dot${at === stepIndex ? ' guide__dot--current' : ''}`} />
            ))}
          </span>
          <button type="button" className="button button--quiet" onClick={onClose}>
            Skip
          </button>
          {stepIndex > 0 && (
            <button type="button" className="button button--quiet" onClick={() => setIndex(stepIndex - 1)}>
              Back
            </button>
          )}
          <button
            ref={nextButton}
            type="button"
            className="button button--primary"
            onClick={() => (isLast ? onClose() : setIndex(stepIndex + 1))}
          >
            {isLast ? 'Got it' : 'Next'}
          </button>
        </div>
      </div>
    </div>
  );
}
