// The dish dialog's modifier groups: which are shown, how many choices each
// needs and allows, what its legend says, and what a tap on a modifier does.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { Modifier, ModifierGroup } from '../../money/moneyRecords';

// The outlet data's modifier group, with the limits the dialog reads.
export interface MenuModifierGroup extends ModifierGroup {
  sortOrder?: number;
  minSelect?: number | null;
  maxSelect?: number | null;
  isMandatory?: boolean;
}

export interface DishGroup {
  id: string;
  name: string;
  min: number;
  max: number | null; // null: no limit
  modifiers: Modifier[]; // the active ones, in order
}

const bySortOrder = (a: { sortOrder?: number }, b: { sortOrder?: number }) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0);

export function groupLimits(group: MenuModifierGroup): { min: number; max: number | null } {
  const min = group.isMandatory ? Math.max(group.minSelect ?? 0, 1) : 0;
  const maxSelect = group.maxSelect ?? 0;
  return { min, max: maxSelect > 0 ? Math.max(maxSelect, min) : null };
}

// The dish's groups in order; a group without an active modifier is left out.
export function dishGroups(dish: OutletMenuItem, groupsById: ReadonlyMap<string, MenuModifierGroup>): DishGroup[] {
  return (dish.modifierGroupIds ?? [])
    .map((id) => groupsById.get(id))
    .filter((group): group is MenuModifierGroup => group !== undefined)
    .sort(bySortOrder)
    .map((group) => ({
      id: group.id,
      name: group.name ?? '',
      ...groupLimits(group),
      modifiers: (group.modifiers ?? []).filter((modifier) => modifier.isActive !== false).sort(bySortOrder),
    }))
    .filter((group) => group.modifiers.length > 0);
}

export function groupLegend({ min, max }: Pick<DishGroup, 'min' | 'max'>): string {
  if (max !== null && min === max) return `choose ${min}`;
  if (min > 0) return `choose at least ${min}`;
  if (max !== null) return `up to ${max}`;
  return 'optional';
}

export function isGroupShort(group: DishGroup, chosen: readonly string[]): boolean {
  return chosen.length < group.min;
}

// An unchosen modifier that cannot be added: the group is full and a tap
// would not replace the one choice.
export function isModifierBlocked(group: DishGroup, chosen: readonly string[], modifierId: string): boolean {
  return group.max !== null && group.max !== 1 && !chosen.includes(modifierId) && chosen.length >= group.max;
}

// The group's choice after a tap on one of its modifiers.
export function tapModifier(group: DishGroup, chosen: readonly string[], modifierId: string): string[] {
  if (chosen.includes(modifierId)) {
    // A group of exactly one choice can switch, never be emptied.
    if (group.min === 1 && group.max === 1) return [...chosen];
    return chosen.filter((id) => id !== modifierId);
  }
  if (group.max === 1) return [modifierId];
  if (isModifierBlocked(group, chosen, modifierId)) return [...chosen];
  return [...chosen, modifierId];
}
