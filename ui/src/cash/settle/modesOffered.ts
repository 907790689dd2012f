// Which payment modes a bill offers, in the order the panel lists them, and
// the one it starts on.
import type { OutletData } from '../../cloud/outlet/outletRecords';
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import type { PaymentMode } from '../../cloud/records/orderEnums';
import type { Order } from '../../cloud/records/orderRecords';

const PANEL_ORDER: readonly PaymentMode[] = [
  'AGGREGATOR_PREPAID',
  'CASH',
  'UPI_DYNAMIC',
  'CARD_EDC',
  'ROOM_POST',
  'LOYALTY_WALLET',
  'CORPORATE_CREDIT',
  'GIFT_VOUCHER',
];

// The outlet data lists its modes as names or as records with a `mode`.
export type AcceptedModes = OutletData['paymentModes'];

export interface ModeContext {
  order: Pick<Order, 'orderType' | 'roomNumber'>;
  accepted: AcceptedModes;
  hasPermission(code: string): boolean;
  hasFeature(flag: FeatureFlag): boolean;
}

const isAggregatorOrder = (order: Pick<Order, 'orderType'>) => order.orderType === 'AGGREGATOR';

function acceptedSet(accepted: AcceptedModes): Set<string> | null {
  const names = (accepted ?? []).map((entry) => (typeof entry === 'string' ? entry : (entry.mode ?? '')));
  return names.length > 0 ? new Set(names) : null; // an empty list accepts every mode
}

export function offeredModes({ order, accepted, hasPermission, hasFeature }: ModeContext): PaymentMode[] {
  const acceptedModes = acceptedSet(accepted);
  const allowed: Record<string, boolean> = {
    AGGREGATOR_PREPAID: isAggregatorOrder(order),
    ROOM_POST: hasFeature('HOTEL_PMS') && hasPermission('CAN_POST_TO_ROOM'),
    LOYALTY_WALLET: hasFeature('CRM_LOYALTY'),
  };
  return PANEL_ORDER.filter((mode) => allowed[mode] !== false && (!acceptedModes || acceptedModes.has(mode)));
}

// When the rule's mode is not offered, the first offered one.
export function firstMode(order: Pick<Order, 'orderType' | 'roomNumber'>, offered: readonly PaymentMode[]): PaymentMode | null {
  const wanted: PaymentMode = isAggregatorOrder(order)
    ? 'AGGREGATOR_PREPAID'
    : order.roomNumber && offered.includes('ROOM_POST')
      ? 'ROOM_POST'
      : 'CASH';
  return offered.includes(wanted) ? wanted : (offered[0] ?? null);
}
