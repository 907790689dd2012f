// A small outlet: one dish on one category, the rest empty.
import { queryClient } from '../cache';
import { outletKeys, resetOutletData, selectOutlet } from '../outlet/outletData';
import type { OutletData } from '../outlet/outletRecords';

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

export type HeldOutletData = { data: OutletData } | 'loading' | { error: unknown };

// The session's outlet data as if it had loaded, were still loading, or had
// failed with no copy to show, without asking any service.
export async function holdOutletData(outletId: string, held: HeldOutletData): Promise<void> {
  resetOutletData();
  selectOutlet(outletId);
  const queryKey = outletKeys.data(outletId);
  if (held === 'loading') void queryClient.prefetchQuery({ queryKey, queryFn: () => new Promise<OutletData>(() => {}) });
  else if ('data' in held) queryClient.setQueryData(queryKey, held.data);
  else await queryClient.prefetchQuery({ queryKey, queryFn: () => Promise.reject(held.error) });
}
