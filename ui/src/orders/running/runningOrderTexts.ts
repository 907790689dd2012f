// What a running order's row and the list's header say.
import { orderChannels, orderStatuses, orderTypes, type Badge, type BadgeTone } from '../../cloud/records/orderEnums';
import { toPaise } from '../../money/money';
import { formatMoney } from '../../money/format';
import { formatPhone } from '../../components/phoneNumber';
import { runningOrderLabel } from '../orderLabel';
import type { RunningOrder } from './runningOrderFilters';

const MINUTE_MS = 60_000;

// 45 → "45m", 60 → "1h 00m", 125 → "2h 05m"; an order from the future is 0 minutes old.
export function orderAgeText(createdAt: string, minuteNowMs: number): string {
  const minutes = Math.max(0, Math.floor((minuteNowMs - Date.parse(createdAt)) / MINUTE_MS));
  if (minutes < 60) return `${minutes}m`;
  return `${Math.floor(minutes / 60)}h ${String(minutes % 60).padStart(2, '0')}m`;
}


const statusTones: Partial<Record<string, BadgeTone>> = {
  KOT_FIRED: 'brand',
  PREPARING: 'brand',
  READY: 'success',
  BILLED: 'warning',
};

export function runningStatusBadge(status: RunningOrder['status']): Badge {
  return { label: orderStatuses.label(status), tone: statusTones[status] ?? 'neutral' };
}

export interface RunningOrderTexts {
  name: string;
  number: string;
  // Channel or type, then the guest's name and phone.
  who: string;
  // Items and age, then the waiter.
  progress: string;
  badge: Badge;
  total: string;
}

const joined = (parts: readonly (string | null | undefined)[]) => parts.filter(Boolean).join(' · ');

export function runningOrderTexts(order: RunningOrder, minuteNowMs: number): RunningOrderTexts {
  const channel = order.aggregatorName ? orderChannels.label(order.aggregatorName) : orderTypes.label(order.orderType);
  const items = `${order.itemCount ?? 0} items`;
  return {
    name: runningOrderLabel(order),
    number: `#${order.orderNumber}`,
    who: joined([channel, order.customerName, order.customerPhone ? formatPhone(order.customerPhone) : null]),
    progress: joined([order.createdAt ? `${items} · ${orderAgeText(order.createdAt, minuteNowMs)}` : items, order.waiterName]),
    badge: runningStatusBadge(order.status),
    total: formatMoney(order.grandTotal ?? 0),
  };
}

// Summed in paise, so that many small totals add up to the paisa.
export function sumOfTotals(records: readonly { grandTotal?: number | null }[]): number {
  return records.reduce((paise, record) => paise + toPaise(record.grandTotal ?? 0), 0) / 100;
}

export function runningHeaderText(shown: readonly RunningOrder[]): string {
  return `${shown.length} open · ${formatMoney(sumOfTotals(shown))}`;
}
