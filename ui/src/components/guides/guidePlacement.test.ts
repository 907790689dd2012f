import { describe, expect, it } from 'vitest';
import { outlineBox, placeGuideCard } from './guidePlacement';

const laptop = { width: 1280, height: 800 };
const box = (left: number, top: number, width = 100, height = 40) => ({ left, top, width, height });

describe('placeGuideCard', () => {
  it.each([
    { name: 'below, with room', element: box(590, 100), expected: { side: 'below', top: 158, left: 480, pointerLeft: 160 } },
    // 190 px exactly left below the line 18 px under the element: still below.
    { name: 'below at the limit', element: box(590, 552), expected: { side: 'below', top: 610 } },
    // One pixel less room: above, its bottom edge 18 px over the element.
    { name: 'above when room runs out', element: box(590, 553), expected: { side: 'above', bottom: 265 } },
    // Little room either way but more below: below, held 190 px above the bottom.
    { name: 'below when more room is below than above', element: box(590, 20, 100, 650), expected: { side: 'below', top: 610 } },
    // An element at the very bottom: above, never closer than 12 px to the bottom.
    { name: 'above, kept 12 px off the bottom', element: box(590, 810, 100, 40), expected: { side: 'above', bottom: 12 } },
    // A menu grid from under the top bar to past the bottom: no room either side,
    // so over its middle, whole inside the window.
    { name: 'over an element that fills the screen', element: box(266, 114, 696, 700), expected: { side: 'centre', top: 374, left: 454 } },
    { name: 'over it, kept whole inside the window', element: box(266, 150, 696, 1400), expected: { side: 'centre', top: 610 } },
  ])('$name', ({ element, expected }) => {
    expect(placeGuideCard(element, laptop)).toMatchObject(expected);
  });

  it('stays 12 px inside the window with its pointer at the element, 16 px from its ends', () => {
    expect(placeGuideCard(box(0, 100, 20, 20), laptop)).toMatchObject({ left: 12, pointerLeft: 16 });
    expect(placeGuideCard(box(1250, 100, 30, 20), laptop)).toMatchObject({ left: 948, pointerLeft: 304 });
    expect(placeGuideCard(box(200, 100, 40, 20), laptop)).toMatchObject({ left: 60, pointerLeft: 160 });
  });

  it('narrows to the window less 24 px on small screens', () => {
    expect(placeGuideCard(box(100, 100), { width: 300, height: 600 })).toMatchObject({ width: 276, left: 12 });
  });

  it('centres the card 90 px above the middle without an element', () => {
    expect(placeGuideCard(null, laptop)).toEqual({ width: 320, left: 480, top: 310, side: 'centre' });
  });

  it('outlines 6 px outside the element', () => {
    expect(outlineBox(box(50, 60, 100, 40))).toEqual({ left: 44, top: 54, width: 112, height: 52 });
  });
});
