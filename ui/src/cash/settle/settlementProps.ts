// What the settlement window takes from the counter around it: who is signed
// in, and the order screens' ways of naming an order and reading a phone number.
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import type { Order } from '../../cloud/records/orderRecords';

export interface PhoneTexts {
  // The ten digits of an Indian mobile number as typed, or null.
  normalise(typed: string): string | null;
  // "98765 43210".
  format(phone: string): string;
}

export interface SettlementEnvironment {
  label(order: Order): string;
  hasPermission(code: string): boolean;
  hasFeature(flag: FeatureFlag): boolean;
  phone: PhoneTexts;
  // The bills printed in this counter's print dialog (tests give their own).
  printBillsHere?(invoiceIds: readonly string[], duplicate: boolean): Promise<void>;
}
