// The counter's screens by path. A screen behind a feature flag does not
// exist while the outlet lacks the flag.
import { ONLINE_ORDER_FEATURES, type FeatureGate } from '../cloud/records/featureFlags';

export interface CounterRoute {
  path: string;
  screen: string;
  features?: FeatureGate;
}

export const COUNTER_ROUTES: readonly CounterRoute[] = [
  { path: '/floor', screen: 'Floor Map' },
  { path: '/billing/table/:tableId', screen: 'Order' },
  { path: '/billing/order/:orderId', screen: 'Order' },
  { path: '/billing/room/:roomNumber', screen: 'Room Service Order', features: ['HOTEL_PMS'] },
  { path: '/quick', screen: 'Quick Bill' },
  { path: '/online', screen: 'Online Orders', features: ONLINE_ORDER_FEATURES },
  { path: '/running', screen: 'Running Orders' },
  { path: '/bills', screen: 'Bills of Today' },
  { path: '/hotel', screen: 'Hotel / Room Service', features: ['HOTEL_PMS'] },
  { path: '/buffet', screen: 'Buffet', features: ['BUFFET_MODE'] },
  { path: '/shift', screen: 'Cashier Shift & Expenses' },
  { path: '/day-end', screen: 'Day-End / Night Audit' },
];

// Where any other path lands.
export function fallbackPath(hasActiveTable: boolean): '/floor' | '/quick' {
  return hasActiveTable ? '/floor' : '/quick';
}
