import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../outlet/menuIndex';
import { largeOutletData } from './largeOutlet';

describe('largeOutletData', () => {
  const outlet = largeOutletData();

  it('makes the same 20 000 dishes for the same seed, and others for another', () => {
    expect(outlet.items).toHaveLength(20_000);
    expect(JSON.stringify(largeOutletData())).toBe(JSON.stringify(outlet));
    expect(largeOutletData({ seed: 16 }).items.map((item) => item.name)).not.toEqual(outlet.items.map((item) => item.name));
  });

  it('holds what a big menu holds: unique codes, Devanagari, variants, groups, switched-off dishes', () => {
    const codes = outlet.items.flatMap((item) => (item.shortcode ? [item.shortcode] : []));
    expect(new Set(codes).size).toBe(codes.length);
    expect(codes.length).toBeGreaterThan(15_000);
    const devanagari = outlet.items.filter((item) => /[\u0900-\u097f]/.test(item.name ?? ''));
    expect(devanagari.length).toBeGreaterThan(100);
    expect(outlet.items.some((item) => (item.variants ?? []).length > 0)).toBe(true);
    const groups = new Set(outlet.modifierGroups.map((group) => group.id));
    const withGroups = outlet.items.filter((item) => (item.modifierGroupIds ?? []).length > 0);
    expect(withGroups.length).toBeGreaterThan(0);
    expect(withGroups.every((item) => item.modifierGroupIds!.every((id) => groups.has(id)))).toBe(true);

    const index = buildMenuIndex(outlet);
    expect(index.activeItems.length).toBeLessThan(outlet.items.length);
    expect(index.activeItems.length).toBeGreaterThan(18_000);
    expect(index.searchable.some((dish) => dish.regionalName !== '')).toBe(true);
  });
});
