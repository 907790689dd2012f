// Where a guide's card goes relative to the element it explains: below it
// when there is room, else above it, else over it, always inside the window.

export const GUIDE_CARD_WIDTH = 320;
export const GUIDE_OUTLINE_MARGIN = 6;
const WINDOW_INSET = 12;
const CARD_GAP = 18;
const ROOM_NEEDED_BELOW = 190;
const POINTER_INSET = 16;
const CENTRED_TOP_ABOVE_MIDDLE = 90;

export interface Box {
  top: number;
  left: number;
  width: number;
  height: number;
}

export interface Viewport {
  width: number;
  height: number;
}

export interface GuideCardPlacement {
  width: number;
  left: number;
  // Exactly one of top (distance from the window's top) and bottom (from its bottom).
  top?: number;
  bottom?: number;
  // Horizontal position of the pointer inside the card; none when centred.
  pointerLeft?: number;
  side: 'below' | 'above' | 'centre';
}

export function guideCardWidth(viewport: Viewport): number {
  return Math.min(GUIDE_CARD_WIDTH, viewport.width - 2 * WINDOW_INSET);
}

export function outlineBox(element: Box): Box {
  return {
    top: element.top - GUIDE_OUTLINE_MARGIN,
    left: element.left - GUIDE_OUTLINE_MARGIN,
    width: element.width + 2 * GUIDE_OUTLINE_MARGIN,
    height: element.height + 2 * GUIDE_OUTLINE_MARGIN,
  };
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), Math.max(low, high));

export function placeGuideCard(element: Box | null, viewport: Viewport): GuideCardPlacement {
  const width = guideCardWidth(viewport);
  if (!element) {
    return {
      width,
      left: (viewport.width - width) / 2,
      top: viewport.height / 2 - CENTRED_TOP_ABOVE_MIDDLE,
      side: 'centre',
    };
  }
  const centre = element.left + element.width / 2;
  const left = clamp(centre - width / 2, WINDOW_INSET, viewport.width - WINDOW_INSET - width);
  const pointerLeft = clamp(centre - left, POINTER_INSET, width - POINTER_INSET);
  const elementBottom = element.top + element.height;
  const lineBelow = elementBottom + CARD_GAP;
  const roomBelow = viewport.height - elementBottom;
  const roomAbove = element.top;
  if (viewport.height - lineBelow >= ROOM_NEEDED_BELOW || roomBelow > roomAbove) {
    return { width, left, pointerLeft, top: Math.min(lineBelow, viewport.height - ROOM_NEEDED_BELOW), side: 'below' };
  }
  const bottomEdge = element.top - CARD_GAP;
  if (bottomEdge - WINDOW_INSET < ROOM_NEEDED_BELOW) {
    // An element filling the screen (a menu grid) leaves room on neither side:
    // the card lies over its middle, without a pointer.
    const top = clamp(element.top + element.height / 2 - CENTRED_TOP_ABOVE_MIDDLE, WINDOW_INSET, viewport.height - ROOM_NEEDED_BELOW);
    return { width, left, top, side: 'centre' };
  }
  return { width, left, pointerLeft, bottom: Math.max(viewport.height - bottomEdge, WINDOW_INSET), side: 'above' };
}
