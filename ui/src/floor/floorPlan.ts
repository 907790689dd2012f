// The plan as the floor draws it: active zones in their order, each with its
// active tables in natural order of their codes, and the counts of the zone
// bar and the needs-attention chips.
import type { FloorSnapshot, FloorTable, FloorZone } from '../cloud/api/floor';
import type { TableStatus } from './tableStatus';

export interface PlanZone {
  zone: FloorZone;
  tables: FloorTable[];
}

export interface TableCount {
  inUse: number;
  total: number;
}

// Digit runs compare as numbers, so T2 comes before T10.
const codeCollator = new Intl.Collator('en', { numeric: true, sensitivity: 'base' });

export function compareTableCodes(a: string, b: string): number {
  return codeCollator.compare(a, b);
}

export function activeZones(zones: readonly FloorZone[]): FloorZone[] {
  return zones.filter((zone) => zone.isActive).sort((a, b) => a.sortOrder - b.sortOrder);
}

// Tables of inactive zones are left out with their zone.
export function buildPlan(snapshot: FloorSnapshot): PlanZone[] {
  return activeZones(snapshot.zones).map((zone) => ({
    zone,
    tables: snapshot.tables
      .filter((table) => table.isActive && table.zoneId === zone.id)
      .sort((a, b) => compareTableCodes(a.tableCode, b.tableCode)),
  }));
}

// The new plan with every zone whose tables did not change kept as it was, so
// that a live change of one table redraws its own zone only.
export function keepUnchangedZones(next: PlanZone[], previous: readonly PlanZone[]): PlanZone[] {
  return next.map((entry) => {
    const before = previous.find((old) => old.zone.id === entry.zone.id);
    const same =
      before &&
      before.zone === entry.zone &&
      before.tables.length === entry.tables.length &&
      before.tables.every((table, at) => table === entry.tables[at]);
    return same ? before : entry;
  });
}

export function isTableInUse(table: Pick<FloorTable, 'status'>): boolean {
  return table.status !== 'VACANT';
}

export function countTables(tables: readonly FloorTable[]): TableCount {
  return { inUse: tables.filter(isTableInUse).length, total: tables.length };
}

export function planTables(plan: readonly PlanZone[]): FloorTable[] {
  return plan.flatMap((entry) => entry.tables);
}

export const ALL_ZONES = 'all';

// The zones the chosen tab shows; a tab whose zone went away shows every zone.
export function zonesOfTab(plan: readonly PlanZone[], tab: string): PlanZone[] {
  if (tab === ALL_ZONES) return [...plan];
  const chosen = plan.filter((entry) => entry.zone.id === tab);
  return chosen.length > 0 ? chosen : [...plan];
}

export interface AttentionChip {
  status: TableStatus;
  count: number;
  text: string;
}

const ATTENTION: readonly { status: TableStatus; text: (count: number) => string }[] = [
  { status: 'FOOD_DELAYED', text: (count) => `${count} delayed` },
  { status: 'BILLED', text: (count) => `${count} waiting to pay` },
  { status: 'DIRTY', text: (count) => `${count} to clear` },
];

export function attentionChips(tables: readonly FloorTable[]): AttentionChip[] {
  return ATTENTION.map(({ status, text }) => {
    const count = tables.filter((table) => table.status === status).length;
    return { status, count, text: text(count) };
  }).filter((chip) => chip.count > 0);
}
