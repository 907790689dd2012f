// Item prices by channel, zone, variant and time of day, computed by the engine.
import { callEngine } from './engine';
import type {
  CartLine,
  LinePrice,
  MenuItem,
  ModifierGroup,
  OutletClock,
  PriceResult,
  PricingContext,
  Schedule,
  TilePrice,
  Variant,
} from './moneyRecords';

// The moment (ISO text or milliseconds since 1970) seen in the outlet's zone;
// "Asia/Kolkata" without a zone, the computer's local time for a name that is no zone.
export function clockAt(moment: string | number, timezone?: string | null): OutletClock {
  const iso = typeof moment === 'number' ? new Date(moment).toISOString() : moment;
  return callEngine<OutletClock>('clock-at', { moment: iso, timezone: timezone ?? null });
}

// "09:30" or "9:30:00" → minutes since midnight; RangeError "Invalid time: …" otherwise.
export function parseTimeOfDay(text: string): number {
  return callEngine<{ minuteOfDay: number }>('parse-time-of-day', { text }).minuteOfDay;
}

// The channel whose prices an order type pays when neither the order nor its
// table's zone names one: takeaway and kiosk, delivery, room service, else dine-in.
export function channelForOrderType(orderType: string): string {
  return callEngine<{ channel: string }>('channel-for-order-type', { orderType }).channel;
}

// RangeError "Invalid time: …" for a start or end that is not a time of day.
export function isScheduleActive(schedule: Schedule, clock: OutletClock): boolean {
  return callEngine<{ active: boolean }>('is-schedule-active', { schedule, clock }).active;
}

export function priceItem(item: MenuItem, variant: Variant | null | undefined, context: PricingContext): PriceResult {
  return callEngine<PriceResult>('price-item', { item, variant: variant ?? null, context });
}

export function tilePrice(item: MenuItem, context: PricingContext): TilePrice {
  return callEngine<TilePrice>('tile-price', { item, context });
}

// An unsent cart line; without its menu item (no longer on the menu) it is priced at 0.
export function linePrice(
  line: CartLine,
  item: MenuItem | null | undefined,
  modifierGroups: readonly ModifierGroup[],
  context: PricingContext,
): LinePrice {
  return callEngine<LinePrice>('line-price', { line, item: item ?? null, modifierGroups, context });
}
