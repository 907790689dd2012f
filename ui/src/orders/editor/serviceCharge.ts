// Whether service charge is on for the order or its cart, and at what percent:
// the table zone's percent, else the outlet's; a cart that made no choice yet
// has it on for dine-in when the outlet charges it by default.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import type { CartDraft, Order } from '../../cloud/records/orderRecords';
import { tableZone } from '../pricing/orderPricingContext';
import type { ServiceChargeState } from './TotalsPanel';

const DEFAULT_ON_TYPES = ['DINE_IN', 'QR_ORDER'];

export function serviceChargeOf(
  data: Pick<OutletData, 'outlet'>,
  index: MenuIndex,
  order: Pick<Order, 'serviceChargeEnabled'> | null,
  draft: Pick<CartDraft, 'serviceChargeEnabled' | 'orderType'> | null,
  tableId: string | null,
): ServiceChargeState {
  const settings = data.outlet.settings;
  const pct = tableZone(index, tableId)?.serviceChargePct ?? settings?.serviceChargePct ?? 0;
  const enabled = order
    ? Boolean(order.serviceChargeEnabled)
    : (draft?.serviceChargeEnabled ??
      (Boolean(settings?.serviceChargeDefaultOn) && DEFAULT_ON_TYPES.includes(draft?.orderType ?? '')));
  return { pct, enabled };
}
