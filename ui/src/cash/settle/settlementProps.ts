// What the settlement window takes from the counter around it: who is signed
// in, and the order screens' way of naming an order.
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import type { Order } from '../../cloud/records/orderRecords';

export interface SettlementEnvironment {
  label(order: Order): string;
  hasPermission(code: string): boolean;
  hasFeature(flag: FeatureFlag): boolean;
  // The bills printed in this counter's print dialog (tests give their own).
  printBillsHere?(invoiceIds: readonly string[], duplicate: boolean): Promise<void>;
}
