// The entries of the kitchen tickets the counter lays out itself: a combo dish
// goes to the kitchen as its parts, each at the station that cooks it; any
// other line goes whole to its own station.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';

import type { ComboPart } from '../../cloud/outlet/outletRecords';

export type { ComboPart };
export type KotDish = OutletMenuItem;

// An order line as far as the kitchen needs it.
export interface KotLineSource {
  id: string;
  menuItemId: string;
  itemName: string;
  variantName?: string | null;
  quantity: number;
  stationId?: string | null;
}

export interface KotEntry {
  lineId: string;
  stationId: string | null;
  name: string;
  variantName: string | null;
  quantity: number;
}

// Quantities in thousandths, so that 1.5 × 3 is exactly 4.5.
function timesRounded(lineQuantity: number, partQuantity: number): number {
  const millionths = Math.round(lineQuantity * 1000) * Math.round(partQuantity * 1000);
  return Math.round(millionths / 1000) / 1000;
}

function partEntry(line: KotLineSource, comboStation: string | null, part: ComboPart, dishes: ReadonlyMap<string, KotDish>): KotEntry {
  const dish = dishes.get(part.menuItemId);
  const variant = part.variantId ? dish?.variants?.find((candidate) => candidate.id === part.variantId) : undefined;
  return {
    lineId: line.id,
    stationId: dish?.kitchenStationId ?? comboStation,
    name: `${dish?.name ?? 'Item'} [${line.itemName}]`,
    variantName: variant?.name ?? null,
    quantity: timesRounded(line.quantity, part.quantity),
  };
}

export function kotEntries(lines: readonly KotLineSource[], dishes: ReadonlyMap<string, KotDish>): KotEntry[] {
  return lines.flatMap((line) => {
    const dish = dishes.get(line.menuItemId);
    const station = line.stationId ?? dish?.kitchenStationId ?? null;
    const parts = dish?.isCombo ? (dish.comboItems ?? []) : [];
    if (parts.length > 0) return parts.map((part) => partEntry(line, station, part, dishes));
    return [{ lineId: line.id, stationId: station, name: line.itemName, variantName: line.variantName ?? null, quantity: line.quantity }];
  });
}
