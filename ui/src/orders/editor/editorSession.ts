// What the billing screen reads of the signed-in person; the counter's
// composition hands it over from the session.
import type { FeatureFlag } from '../../cloud/records/featureFlags';

export interface EditorSession {
  hasPermission(code: string): boolean;
  hasFeature(flag: FeatureFlag): boolean;
  // The role's manual-discount limit in percent.
  maxDiscountPct: number | null;
}

export type EditorBusy = 'kot' | 'bill' | 'settle' | 'save';
