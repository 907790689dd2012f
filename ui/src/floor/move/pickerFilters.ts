// Which tables each move dialog offers, and how the picker groups them.
import type { FloorSnapshot, FloorTable, FloorZone } from '../../cloud/api/floor';
import { compareTableCodes } from '../floorPlan';

export type PickerFilter = (table: FloorTable) => boolean;

const isBilled = (table: FloorTable) => table.status === 'BILLED' || table.liveOrder?.status === 'BILLED';

// A free table only: nothing runs on it and it is clean.
export const transferTargets =
  (sourceTableId: string): PickerFilter =>
  (table) =>
    table.id !== sourceTableId && !table.liveOrder && table.status === 'VACANT';

// Tables whose order can still take items: running, not yet billed.
export const mergeSources =
  (sourceTableId: string): PickerFilter =>
  (table) =>
    table.id !== sourceTableId && !!table.liveOrder && !isBilled(table);

// Free or running tables; one waiting to pay or to be cleared takes no items.
export const moveItemsTargets =
  (sourceTableId: string): PickerFilter =>
  (table) =>
    table.id !== sourceTableId && table.status !== 'DIRTY' && !isBilled(table);

export interface PickerGroup {
  zone: FloorZone;
  tables: FloorTable[];
}

// In the snapshot's zone order (its zones as listed, whether active or not),
// leaving out zones without a matching table.
export function pickerGroups(snapshot: FloorSnapshot, filter: PickerFilter): PickerGroup[] {
  return snapshot.zones
    .map((zone) => ({
      zone,
      tables: snapshot.tables
        .filter((table) => table.isActive && table.zoneId === zone.id && filter(table))
        .sort((a, b) => compareTableCodes(a.tableCode, b.tableCode)),
    }))
    .filter((group) => group.tables.length > 0);
}
