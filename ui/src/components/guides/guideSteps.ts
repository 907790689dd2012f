// A guide's steps and which of them can be shown right now.
import type { Box } from './guidePlacement';

export interface GuideStep {
  // CSS selector of the element the step points at.
  target: string;
  title: string;
  body: string;
}

// An element counts as visible when it takes up room on screen.
export function visibleBox(selector: string): Box | null {
  const element = document.querySelector(selector);
  if (!element) return null;
  const rect = element.getBoundingClientRect();
  if (rect.width <= 0 || rect.height <= 0) return null;
  return { top: rect.top, left: rect.left, width: rect.width, height: rect.height };
}

export function visibleSteps(steps: readonly GuideStep[]): GuideStep[] {
  return steps.filter((step) => visibleBox(step.target) !== null);
}
