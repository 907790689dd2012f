// A small outlet: one dish on one category, the rest empty.
import type { OutletData } from '../outlet/outletTypes';

export function outletDataFixture(outletId: string, overrides: Partial<OutletData> = {}): OutletData {
  return {
    outlet: { id: outletId, outletName: 'MG Road', version: 4, businessDate: '2025-03-10' },
    items: [{ id: 'dosa', name: 'Dosa', categoryId: 'tiffin', basePrice: 80, shortcode: 'D1', isInStock: true }],
    categories: [{ id: 'tiffin', name: 'Tiffin' }],
    modifierGroups: [],
    taxGroups: [],
    channelPrices: [],
    schedules: [],
    offers: [],
    zones: [],
    tables: [],
    menuVersion: 12,
    ...overrides,
  };
}
