// What a sent item and a cart line show beside the name: modifiers (allergy
// warnings apart), badges and the allergy badge.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { CartLine, OrderItem } from '../../cloud/records/orderRecords';
import { formatQuantity } from '../../money/format';
import type { Modifier } from '../../money/moneyRecords';

export interface LineDetails {
  // A combo dish's parts after "Includes: ", or null.
  parts: string | null;
  modifiers: string; // joined by ", "
  allergies: string[];
  badges: string[];
}

interface BadgeFields {
  seatNumber?: number | null;
  courseNumber?: number;
  held: boolean;
  isNc?: boolean;
  ncReason?: string | null;
  isRefill?: boolean;
}

export interface BadgeOptions {
  courseFiring: boolean;
}

function badgesOf(fields: BadgeFields, { courseFiring }: BadgeOptions): string[] {
  const badges: string[] = [];
  if (fields.seatNumber) badges.push(`Seat ${fields.seatNumber}`);
  if (courseFiring && fields.courseNumber) badges.push(`C${fields.courseNumber}${fields.held ? ' held' : ''}`);
  if (fields.isRefill) badges.push('NC · refill');
  else if (fields.isNc) badges.push(`NC · ${fields.ncReason ?? ''}`.trim());
  return badges;
}

function split(modifiers: readonly Pick<Modifier, 'name' | 'isAllergyWarning'>[]): Pick<LineDetails, 'modifiers' | 'allergies'> {
  const named = (list: readonly Pick<Modifier, 'name'>[]) => list.map((modifier) => modifier.name ?? '').filter(Boolean);
  return {
    modifiers: named(modifiers.filter((modifier) => !modifier.isAllergyWarning)).join(', '),
    allergies: named(modifiers.filter((modifier) => modifier.isAllergyWarning)),
  };
}

// "2 x Butter Naan · Dal Makhani (Half)": each part's quantity when it is
// not 1, its variant in brackets, as the dish's parts stand on the menu.
export function comboPartsText(menuItemId: string, index: MenuIndex): string | null {
  const dish = index.itemsById.get(menuItemId);
  if (!dish?.isCombo || !dish.comboItems?.length) return null;
  return dish.comboItems
    .map((part) => {
      const partDish = index.itemsById.get(part.menuItemId);
      const variant = part.variantId ? partDish?.variants?.find((entry) => entry.id === part.variantId)?.name : null;
      const name = `${partDish?.name ?? GONE_DISH_NAME}${variant ? ` (${variant})` : ''}`;
      return part.quantity === 1 ? name : `${formatQuantity(part.quantity)} x ${name}`;
    })
    .join(' · ');
}

export function itemDetails(item: OrderItem, index: MenuIndex, options: BadgeOptions): LineDetails {
  return {
    parts: comboPartsText(item.menuItemId, index),
    ...split(item.modifiers ?? []),
    badges: badgesOf({ ...item, held: item.courseStatus === 'HELD' }, options),
  };
}

// The chosen modifiers as the dish's groups name them today.
export function cartLineModifiers(line: CartLine, index: MenuIndex): Modifier[] {
  const dish = index.itemsById.get(line.menuItemId);
  const modifiers = (dish?.modifierGroupIds ?? []).flatMap((id) => index.modifierGroups.get(id)?.modifiers ?? []);
  return line.modifierIds.map((id) => modifiers.find((modifier) => modifier.id === id)).filter((m): m is Modifier => !!m);
}

export function cartLineDetails(line: CartLine, index: MenuIndex, options: BadgeOptions): LineDetails {
  return {
    parts: comboPartsText(line.menuItemId, index),
    ...split(cartLineModifiers(line, index)),
    badges: badgesOf({ ...line, held: line.hold }, options),
  };
}

// What a cart line of a dish taken off the menu is called.
export const GONE_DISH_NAME = 'Item no longer on the menu';

export function cartLineName(line: CartLine, index: MenuIndex): { name: string; variant: string | null; missing: boolean } {
  const dish = index.itemsById.get(line.menuItemId);
  if (!dish) return { name: GONE_DISH_NAME, variant: null, missing: true };
  const variant = line.variantId ? (dish.variants ?? []).find((entry) => entry.id === line.variantId) : undefined;
  return { name: dish.name ?? '', variant: variant?.name ?? null, missing: false };
}
