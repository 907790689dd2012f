// Constants of the product that every part of the counter shares.

export const PRODUCT_NAME = 'Pantrova POS';

// The same version as the desktop host's build.
export const APP_VERSION = '1.0.5';

export const BRAND = Object.freeze({
  name: 'Pantrova',
  tagline: 'Smart POS & Billing',
});

// One key per named action; the screens bind the handlers.
export const SHORTCUTS = Object.freeze({
  search: 'F1',
  saveKot: 'F2',
  generateBill: 'F4',
  settle: 'F8',
  ncKot: 'F9',
} as const);

export type ShortcutName = keyof typeof SHORTCUTS;

export type DietaryType = 'VEG' | 'NON_VEG' | 'EGG' | 'VEGAN' | 'LIQUOR';

export type FoodMarkShape = 'squareDot' | 'triangle' | 'dot' | 'leaf' | 'glass';

export interface FoodMark {
  label: string;
  colour: string;
  shape: FoodMarkShape;
}

// The marks drawn beside dishes, keyed by the dish's dietary type.
export const FOOD_MARKS: Readonly<Record<DietaryType, FoodMark>> = Object.freeze({
  VEG: { label: 'Veg', colour: '#16A34A', shape: 'squareDot' },
  NON_VEG: { label: 'Non-Veg', colour: '#92400E', shape: 'triangle' },
  EGG: { label: 'Egg', colour: '#EAB308', shape: 'dot' },
  VEGAN: { label: 'Vegan', colour: '#15803D', shape: 'leaf' },
  LIQUOR: { label: 'Liquor', colour: '#D97706', shape: 'glass' },
});
