// What a table's tile says: its time since seating, the corner beside the
// amount, and its name for screen readers.
import type { FloorTable } from '../cloud/api/floor';
import { formatMoneyWhole } from '../money/format';
import { statusStyle } from './tableStatus';

export { elapsedText } from '../time/elapsed';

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
