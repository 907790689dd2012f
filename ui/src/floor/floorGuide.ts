// The floor's guided tour.
import type { GuideStep } from '../components/guides/guideSteps';

export const FLOOR_GUIDE_ID = 'counter.floor';

export const FLOOR_GUIDE_STEPS: readonly GuideStep[] = [
  {
    target: '[data-guide="floor-table"]',
    title: 'Tap a table',
    body: 'Grey dashed = free, coloured = guests sitting. Tap a table, add dishes, press KOT to send them to the kitchen, then Bill when the guests are done.',
  },
  {
    target: '[data-guide="floor-zones"]',
    title: 'Rooms and areas',
    body: 'Switch between areas here. The numbers show tables in use out of all tables.',
  },
  {
    target: '[data-guide="floor-legend"]',
    title: 'What the colours mean',
    body: 'Blue = guests eating, red = food is late, amber = bill printed and waiting to pay, green = paid, clear the table. Right-click or hold a table for Settle, Split or Move.',
  },
  {
    target: 'nav a[href="/quick"]',
    title: 'Takeaway or delivery?',
    body: 'Use Quick Bill for guests without a table.',
  },
];
