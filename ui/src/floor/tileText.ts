// What a table's tile says: its time since seating, the corner beside the
// amount, and its name for screen readers.
import type { FloorTable } from '../cloud/api/floor';
import { formatMoneyWhole } from '../money/format';
import { statusStyle } from './tableStatus';

const MINUTE_MS = 60_000;

// "<m>m" under an hour, else "<h>h <mm>m"; a seating time ahead of the clock shows "0m".
export function elapsedText(seatedAt: string, nowMs: number): string {
  const seated = Date.parse(seatedAt);
  const minutes = Number.isNaN(seated) ? 0 : Math.max(0, Math.floor((nowMs - seated) / MINUTE_MS));
  if (minutes < 60) return `${minutes}m`;
  return `${Math.floor(minutes / 60)}h ${String(minutes % 60).padStart(2, '0')}m`;
}

export type TileCorner =
  | { kind: 'unsent'; text: string }
  | { kind: 'waiter'; text: string }
  | { kind: 'pill'; text: string }
  | { kind: 'label'; text: string };

export function unsentText(lines: number): string {
  return `${lines} unsent`;
}

// Unsent lines first; a running table names its waiter; a free one says so
// quietly; anything else wears its status.
export function tileCorner(table: FloorTable, unsentLines: number): TileCorner {
  if (unsentLines > 0) return { kind: 'unsent', text: unsentText(unsentLines) };
  const { label } = statusStyle(table.status);
  if (table.liveOrder) {
    const waiter = table.liveOrder.waiterName;
    if (table.status === 'RUNNING' && waiter) return { kind: 'waiter', text: waiter };
    return { kind: 'pill', text: label };
  }
  return table.status === 'VACANT' ? { kind: 'label', text: label } : { kind: 'pill', text: label };
}

export function tileName(table: FloorTable, unsentLines: number): string {
  const { label } = statusStyle(table.status);
  const live = table.liveOrder;
  const guests = live ? `, ${live.pax} guests, ${formatMoneyWhole(live.grandTotal)}` : `, ${table.capacity} seats`;
  const unsent = unsentLines > 0 ? `, ${unsentLines} items not sent` : '';
  return `Table ${table.tableCode}, ${label}${guests}${unsent}`;
}
