// The prices an order pays: its own channel, else its table zone's default
// channel, else the channel of its order type; the table's zone; the outlet's
// clock at minute resolution, so that a happy hour starts on the minute.
import { useMemo } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import type { PricingContext, Zone } from '../../money/moneyRecords';
import { channelForOrderType } from '../../money/pricing';
import { outletClockAt } from '../../time/clocks';
import { useMinuteClock } from '../../time/useClocks';

export interface PricedOrder {
  orderType: string;
  channel?: string | null;
  tableId?: string | null;
}

export function tableZone(index: MenuIndex, tableId: string | null | undefined): Zone | null {
  const zoneId = tableId ? index.tablesById.get(tableId)?.zoneId : null;
  return (zoneId && index.zonesById.get(zoneId)) || null;
}

export function orderPricingContext(
  data: Pick<OutletData, 'channelPrices' | 'schedules' | 'outlet'>,
  index: MenuIndex,
  order: PricedOrder,
  minuteMs: number,
): PricingContext {
  const zone = tableZone(index, order.tableId);
  return {
    channel: order.channel || zone?.defaultPriceChannel || channelForOrderType(order.orderType),
    zoneId: zone?.id ?? null,
    clock: outletClockAt(minuteMs, data.outlet.timezone),
    channelPrices: data.channelPrices,
    schedules: data.schedules,
  };
}

// Made again when the minute turns or the order's channel, type or table changes.
export function useOrderPricingContext(data: OutletData, index: MenuIndex, order: PricedOrder): PricingContext {
  const minute = useMinuteClock();
  const { orderType, channel, tableId } = order;
  return useMemo(
    () => orderPricingContext(data, index, { orderType, channel, tableId }, minute),
    [data, index, orderType, channel, tableId, minute],
  );
}
