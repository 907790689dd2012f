import { describe, expect, it } from 'vitest';
import { offeredVariants, preselectedModifiers, preselectedVariant } from './dishPreselection';
import type { DishGroup } from './modifierRules';

const modifier = (id: string, extraPrice = 0, more: object = {}) => ({ id, name: id, extraPrice, ...more });

describe('preselection', () => {
  const variants = offeredVariants({
    id: 'd',
    basePrice: 100,
    variants: [
      { id: 'full', sortOrder: 2 },
      { id: 'half', sortOrder: 1 },
      { id: 'family', sortOrder: 3, isActive: false },
    ],
  });

  it.each([
    { case: 'first offered without anything', line: null, last: null, variant: 'half' },
    { case: 'last choice', line: null, last: { v: 'full', m: [] }, variant: 'full' },
    { case: 'last choice no longer offered', line: null, last: { v: 'family', m: [] }, variant: 'half' },
    { case: "the line's own", line: { variantId: 'full', modifierIds: [] }, last: { v: 'half', m: [] }, variant: 'full' },
  ])('variant: $case', ({ line, last, variant }) => {
    expect(preselectedVariant(variants, line, last)).toBe(variant);
  });

  it('no variants, none chosen', () => {
    expect(preselectedVariant([], null, { v: 'half', m: [] })).toBeNull();
  });

  const spice: DishGroup = {
    id: 'spice',
    name: 'Spice',
    min: 1,
    max: 1,
    modifiers: [modifier('extra-hot', 10), modifier('peanut', 0, { isAllergyWarning: true }), modifier('mild'), modifier('hot')],
  };
  const addons: DishGroup = { id: 'addons', name: 'Add-ons', min: 0, max: 2, modifiers: [modifier('cheese', 30), modifier('onion'), modifier('butter', 20)] };
  const groups = [spice, addons];

  it.each([
    {
      case: 'minimum filled with the first free modifier that is no allergy warning',
      line: null,
      last: null,
      chosen: { spice: ['mild'], addons: [] },
    },
    {
      case: 'last choices, cut at the maximum',
      line: null,
      last: { v: null, m: ['hot', 'butter', 'cheese', 'onion', 'gone'] },
      chosen: { spice: ['hot'], addons: ['cheese', 'onion'] },
    },
    {
      case: "the line's modifiers, without top-up",
      line: { variantId: null, modifierIds: ['butter'] },
      last: { v: null, m: ['hot'] },
      chosen: { spice: [], addons: ['butter'] },
    },
  ])('modifiers: $case', ({ line, last, chosen }) => {
    expect(Object.fromEntries(preselectedModifiers(groups, line, last))).toEqual(chosen);
  });
});
