// A small menu for the panel's and the dialog's tests: two categories shown,
// one whose only dish is switched off, dishes with sizes, modifiers, a weight,
// an open price, and one out of stock.
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { outletDataFixture } from '../../cloud/testing/outletFixture';
import type { PricingContext } from '../../money/moneyRecords';
import type { MenuModifierGroup } from './modifierRules';

export const MENU_OUTLET_ID = 'outlet-menu';

export const menuContext: PricingContext = {
  channel: 'DINE_IN',
  zoneId: null,
  clock: { isoDayOfWeek: 3, minuteOfDay: 13 * 60 },
  channelPrices: [],
  schedules: [],
};

export const menuModifierGroups: MenuModifierGroup[] = [
  {
    id: 'spice',
    name: 'Spice level',
    sortOrder: 1,
    isMandatory: true,
    minSelect: 1,
    maxSelect: 1,
    modifiers: [
      { id: 'mild', name: 'Mild', extraPrice: 0, sortOrder: 1 },
      { id: 'medium', name: 'Medium', extraPrice: 0, sortOrder: 2 },
      { id: 'hot', name: 'Hot', extraPrice: 0, sortOrder: 3 },
    ],
  },
  {
    id: 'addons',
    name: 'Add-ons',
    sortOrder: 2,
    maxSelect: 2,
    modifiers: [
      { id: 'raita', name: 'Raita', extraPrice: 30, sortOrder: 1 },
      { id: 'salad', name: 'Salad', extraPrice: 20, sortOrder: 2 },
      { id: 'peanuts', name: 'Peanuts', extraPrice: 0, sortOrder: 3, isAllergyWarning: true },
    ],
  },
  {
    id: 'dips',
    name: 'Dips',
    sortOrder: 3,
    isMandatory: true,
    minSelect: 1,
    modifiers: [
      { id: 'mayo', name: 'Mayo', extraPrice: 15, sortOrder: 1 },
      { id: 'mint', name: 'Mint', extraPrice: 10, sortOrder: 2 },
    ],
  },
];

export function menuOutletData(overrides: Partial<OutletData> = {}): OutletData {
  return outletDataFixture(MENU_OUTLET_ID, {
    categories: [
      { id: 'starters', name: 'Starters', color: '#e4572e', sortOrder: 1 },
      { id: 'mains', name: 'Mains', color: '#29335c', sortOrder: 2 },
      { id: 'drinks', name: 'Drinks', color: '#2a9d8f', sortOrder: 3 },
    ],
    items: [
      { id: 'paneer-tikka', name: 'Paneer Tikka', shortcode: '101', categoryId: 'starters', sortOrder: 1, basePrice: 220, dietaryType: 'VEG' },
      { id: 'kadhai-paneer', name: 'Kadhai Paneer', shortcode: '102', categoryId: 'mains', sortOrder: 2, basePrice: 260, dietaryType: 'VEG' },
      {
        id: 'biryani',
        name: 'Veg Biryani',
        shortcode: '103',
        categoryId: 'mains',
        sortOrder: 3,
        basePrice: 180,
        allergens: ['Dairy', 'Nuts'],
        variants: [
          { id: 'half', name: 'Half', priceOverride: 120, isActive: true, sortOrder: 1 },
          { id: 'full', name: 'Full', priceOverride: 240, isActive: true, sortOrder: 2 },
        ],
        modifierGroupIds: ['spice', 'addons'],
      },
      { id: 'lassi', name: 'Sweet Lassi', shortcode: '104', categoryId: 'mains', sortOrder: 4, basePrice: 90, isInStock: false },
      { id: 'fish', name: 'Market Fish', shortcode: '105', categoryId: 'starters', sortOrder: 5, basePrice: 0, isOpenPrice: true },
      { id: 'mithai', name: 'Kaju Katli', shortcode: '106', categoryId: 'starters', sortOrder: 6, basePrice: 1200, isWeighable: true },
      { id: 'fries', name: 'Fries', shortcode: '107', categoryId: 'starters', sortOrder: 7, basePrice: 99.5, modifierGroupIds: ['dips'] },
      { id: 'soda', name: 'Masala Soda', shortcode: '108', categoryId: 'drinks', sortOrder: 8, basePrice: 60, isActive: false },
    ],
    modifierGroups: menuModifierGroups,
    ...overrides,
  });
}
