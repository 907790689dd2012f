// The billing screen's guided tour.
import type { GuideStep } from '../../components/guides/guideSteps';

export const BILLING_GUIDE_ID = 'counter.billing';

export const BILLING_GUIDE_STEPS: readonly GuideStep[] = [
  {
    target: '[data-guide="menu-grid"]',
    title: 'Tap a dish to add it',
    body: 'Each tap adds one. Fast way: type the short code, like 101*2, and press Enter.',
  },
  {
    target: '[data-guide="menu-view"]',
    title: 'Photos or list',
    body: 'Photos shows big pictures. List fits more dishes on the screen.',
  },
  {
    target: '[data-guide="cart"]',
    title: 'The order',
    body: 'Added dishes show here. Use + and − to change how many. Tap a dish to add notes.',
  },
  {
    target: '[data-guide="kot"]',
    title: 'Send to the kitchen (F2)',
    body: 'Press KOT after adding dishes. The kitchen gets a ticket. Do it every time you add more.',
  },
  {
    target: '[data-guide="settle"]',
    title: 'Bill and payment',
    body: 'Bill (F4) prints the bill. Settle (F8) takes cash, card or UPI and frees the table.',
  },
];
