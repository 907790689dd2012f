// The outlet's switchable features that decide which screens exist.
export type FeatureFlag =
  | 'AGGREGATORS'
  | 'QR_ORDERING'
  | 'TOKEN_TV'
  | 'BUFFET_MODE'
  | 'HOTEL_PMS'
  | 'CRM_LOYALTY'
  | 'COURSE_FIRING'
  | 'SEAT_BILLING';

// Any one of the flags switches the screen on; no flags: always there.
export type FeatureGate = readonly FeatureFlag[] | undefined;

export const ONLINE_ORDER_FEATURES: readonly FeatureFlag[] = ['AGGREGATORS', 'QR_ORDERING', 'TOKEN_TV'];

export function gateIsOpen(gate: FeatureGate, hasFeature: (flag: FeatureFlag) => boolean): boolean {
  return !gate || gate.some((flag) => hasFeature(flag));
}
