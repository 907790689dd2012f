// What the dish dialog opens on: the line's own choices when a cart line is
// changed, else the dish's last confirmed ones, topped up to each group's minimum.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { Variant } from '../../money/moneyRecords';
import type { LastChoice } from './lastChoices';
import type { DishGroup } from './modifierRules';

export interface LineChoice {
  variantId: string | null;
  modifierIds: readonly string[];
}

// The dish's active variants under "Size", in order.
export function offeredVariants(dish: OutletMenuItem): Variant[] {
  return (dish.variants ?? [])
    .filter((variant) => variant.isActive !== false)
    .sort((a, b) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0));
}

export function preselectedVariant(
  variants: readonly Variant[],
  line: LineChoice | null,
  last: LastChoice | null,
): string | null {
  const offered = (id: string | null | undefined) => (id ? variants.find((variant) => variant.id === id) : undefined);
  return (offered(line?.variantId) ?? offered(last?.v) ?? variants[0])?.id ?? null;
}

// Each shown group's choice, keyed by group id. Modifiers no longer offered drop out.
export function preselectedModifiers(
  groups: readonly DishGroup[],
  line: LineChoice | null,
  last: LastChoice | null,
): Map<string, string[]> {
  const chosen = new Map<string, string[]>();
  for (const group of groups) {
    const inGroup = (ids: readonly string[]) => group.modifiers.filter((modifier) => ids.includes(modifier.id)).map((m) => m.id);
    if (line) {
      chosen.set(group.id, inGroup(line.modifierIds));
      continue;
    }
    const picked = inGroup(last?.m ?? []).slice(0, group.max ?? undefined);
    for (const modifier of group.modifiers) {
      if (picked.length >= group.min) break;
      if ((modifier.extraPrice ?? 0) === 0 && !modifier.isAllergyWarning && !picked.includes(modifier.id)) {
        picked.push(modifier.id);
      }
    }
    chosen.set(group.id, picked);
  }
  return chosen;
}
