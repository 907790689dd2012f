// Look-ups over the outlet data that the menu, floor and pricing screens use,
// rebuilt whenever the outlet data changes.
import type { ModifierGroup, TaxGroup, Zone } from '../../money/moneyRecords';
import type { BuffetPackage, MenuCategory, OutletData, OutletMenuItem, OutletTable } from './outletRecords';

// What the dish search compares, worked out once per menu instead of on
// every keystroke; one entry per active dish, in the same order.
export interface SearchableDish {
  item: OutletMenuItem;
  lowerName: string;
  upperCode: string; // '' for a dish without a short code
  regionalName: string;
}

export interface MenuIndex {
  itemsById: Map<string, OutletMenuItem>;
  activeItems: OutletMenuItem[];
  searchable: SearchableDish[];
  itemsByCategory: Map<string, OutletMenuItem[]>;
  itemsByShortcode: Map<string, OutletMenuItem>;
  categories: MenuCategory[];
  modifierGroups: Map<string, ModifierGroup>;
  taxGroups: Map<string, TaxGroup>;
  zones: Zone[];
  zonesById: Map<string, Zone>;
  tablesById: Map<string, OutletTable>;
  packages: BuffetPackage[];
}

interface Sortable {
  sortOrder?: number;
  name?: string | null;
}

function bySortOrderThenName(a: Sortable, b: Sortable): number {
  return (a.sortOrder ?? 0) - (b.sortOrder ?? 0) || (a.name ?? '').localeCompare(b.name ?? '');
}

// Only an explicit false switches a record off.
function isActive(record: { isActive?: boolean | null }): boolean {
  return record.isActive !== false;
}

function searchableDish(item: OutletMenuItem): SearchableDish {
  return {
    item,
    lowerName: (item.name ?? '').toLowerCase(),
    upperCode: (item.shortcode ?? '').toUpperCase(),
    regionalName: item.regionalName ?? '',
  };
}

function byId<T extends { id?: string }>(records: readonly T[] | undefined): Map<string, T> {
  const map = new Map<string, T>();
  for (const record of records ?? []) if (record.id !== undefined) map.set(record.id, record);
  return map;
}

export function buildMenuIndex(data: OutletData): MenuIndex {
  const inactiveCategories = new Set((data.categories ?? []).filter((c) => !isActive(c)).map((c) => c.id));
  const activeItems = (data.items ?? [])
    .filter((item) => isActive(item) && !(item.categoryId && inactiveCategories.has(item.categoryId)))
    .sort(bySortOrderThenName);

  const itemsByCategory = new Map<string, OutletMenuItem[]>();
  const itemsByShortcode = new Map<string, OutletMenuItem>();
  for (const item of activeItems) {
    if (item.categoryId) {
      const inCategory = itemsByCategory.get(item.categoryId);
      if (inCategory) inCategory.push(item);
      else itemsByCategory.set(item.categoryId, [item]);
    }
    if (item.shortcode) itemsByShortcode.set(item.shortcode.toUpperCase(), item);
  }

  return {
    itemsById: byId(data.items),
    activeItems,
    searchable: activeItems.map(searchableDish),
    itemsByCategory,
    itemsByShortcode,
    categories: (data.categories ?? [])
      .filter((category) => isActive(category) && itemsByCategory.has(category.id))
      .sort(bySortOrderThenName),
    modifierGroups: byId(data.modifierGroups),
    taxGroups: byId(data.taxGroups),
    zones: (data.zones ?? []).filter(isActive).sort((a, b) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0)),
    zonesById: byId(data.zones),
    tablesById: byId(data.tables),
    packages: (data.buffetPackages ?? []).filter(isActive),
  };
}
