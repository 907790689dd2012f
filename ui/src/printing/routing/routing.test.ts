import { describe, expect, it } from 'vitest';
import type { Printer } from '../../cloud/api/printing';
import type { KitchenStation } from '../../cloud/outlet/outletRecords';
import { kotEntries, type KotDish, type KotLineSource } from './kotEntries';
import { billPrinter, stationKotPrinter, type PrinterSetup } from './printerRouting';

function printer(id: string, role: Printer['role'], more: Partial<Printer> = {}): Printer {
  return { id, name: id, isActive: true, role, connectionType: 'LAN_TCP', ipAddress: '10.0.0.5', ...more };
}

describe('the bill printer of this counter', () => {
  const cases: { name: string; printers: Printer[]; assigned?: string; expected: string | null }[] = [
    { name: 'the assigned printer', printers: [printer('p1', 'BOTH', { isDefaultBill: true }), printer('p2', 'BILL')], assigned: 'p2', expected: 'p2' },
    { name: 'an assigned printer of role KOT is skipped', printers: [printer('p1', 'KOT'), printer('p2', 'BILL')], assigned: 'p1', expected: 'p2' },
    { name: 'an assigned printer that is switched off is skipped', printers: [printer('p1', 'BILL', { isActive: false }), printer('p2', 'BOTH')], assigned: 'p1', expected: 'p2' },
    { name: 'an assigned printer that does not exist is skipped', printers: [printer('p2', 'BILL')], assigned: 'gone', expected: 'p2' },
    { name: 'the outlet default before the first bill printer', printers: [printer('a', 'BILL'), printer('b', 'KOT', { isDefaultBill: true })], expected: 'b' },
    { name: 'the first bill printer by id as text', printers: [printer('p10', 'BOTH'), printer('p9', 'BILL'), printer('p1', 'KOT')], expected: 'p10' },
    { name: 'none when only kitchen printers exist', printers: [printer('p1', 'KOT')], expected: null },
    { name: 'none without printers', printers: [], expected: null },
  ];
  it.each(cases)('$name', ({ printers, assigned, expected }) => {
    expect(billPrinter({ printers, terminal: { assignedPrinterId: assigned ?? null } })?.id ?? null).toBe(expected);
  });
});

describe('the KOT printer of a station', () => {
  const station = (defaultPrinterId: string | null, failoverPrinterId: string | null): KitchenStation => ({
    id: 'tandoor',
    name: 'Tandoor',
    defaultPrinterId,
    failoverPrinterId,
  });
  const cases: { name: string; printers: Printer[]; station: KitchenStation | null; expected: string | null }[] = [
    { name: "the station's own printer", printers: [printer('k1', 'KOT'), printer('k2', 'KOT')], station: station('k2', 'k1'), expected: 'k2' },
    { name: 'its failover when its own is switched off', printers: [printer('k1', 'KOT'), printer('k2', 'KOT', { isActive: false }), printer('k3', 'KOT')], station: station('k2', 'k3'), expected: 'k3' },
    { name: 'its failover when its own is unknown', printers: [printer('k1', 'KOT'), printer('k3', 'BILL')], station: station('gone', 'k3'), expected: 'k3' },
    { name: 'the first kitchen printer when neither exists', printers: [printer('b', 'BILL'), printer('k9', 'KOT'), printer('k1', 'BOTH')], station: station('gone', null), expected: 'k1' },
    { name: 'the bill printer without any kitchen printer', printers: [printer('b2', 'BILL'), printer('b1', 'BILL', { isActive: false })], station: station(null, null), expected: 'b2' },
    { name: 'an unknown station takes the same fallbacks', printers: [printer('b', 'BILL'), printer('k', 'KOT')], station: null, expected: 'k' },
    { name: 'none without printers', printers: [], station: station('k1', 'k2'), expected: null },
  ];
  it.each(cases)('$name', ({ printers, station: given, expected }) => {
    const setup: PrinterSetup = { printers, stations: given ? [given] : [], terminal: null };
    expect(stationKotPrinter(setup, 'tandoor')?.id ?? null).toBe(expected);
  });
});

describe('KOT entries', () => {
  const dishes = new Map<string, KotDish>(
    [
      { id: 'dal', name: 'Dal Makhani', basePrice: 260, kitchenStationId: 'kitchen', variants: [{ id: 'dal-half', name: 'Half' }] },
      { id: 'naan', name: 'Butter Naan', basePrice: 60, kitchenStationId: 'tandoor' },
      { id: 'chaas', name: 'Masala Chaas', basePrice: 80, kitchenStationId: null },
      {
        id: 'combo',
        name: 'Executive Lunch Combo',
        basePrice: 399,
        kitchenStationId: 'kitchen',
        isCombo: true,
        comboItems: [
          { menuItemId: 'dal', variantId: 'dal-half', quantity: 1 },
          { menuItemId: 'naan', quantity: 2 },
          { menuItemId: 'chaas', quantity: 0.333 },
        ],
      },
      { id: 'empty-combo', name: 'Chef Special', basePrice: 1, kitchenStationId: 'bar', isCombo: true, comboItems: [] },
    ].map((dish) => [dish.id, dish as KotDish]),
  );
  const line = (id: string, menuItemId: string, itemName: string, quantity: number, more: Partial<KotLineSource> = {}): KotLineSource => ({
    id,
    menuItemId,
    itemName,
    quantity,
    ...more,
  });

  it('a combo becomes its parts, each at its own station (the combo\'s when it has none)', () => {
    expect(kotEntries([line('l1', 'combo', 'Lunch Combo', 1.5, { stationId: 'counter-kitchen' })], dishes)).toEqual([
      { lineId: 'l1', stationId: 'kitchen', name: 'Dal Makhani [Lunch Combo]', variantName: 'Half', quantity: 1.5 },
      { lineId: 'l1', stationId: 'tandoor', name: 'Butter Naan [Lunch Combo]', variantName: null, quantity: 3 },
      // 1.5 × 0.333 = 0.4995, rounded to three decimals
      { lineId: 'l1', stationId: 'counter-kitchen', name: 'Masala Chaas [Lunch Combo]', variantName: null, quantity: 0.5 },
    ]);
  });

  it("other lines go whole to their own station, else their dish's", () => {
    expect(
      kotEntries(
        [line('l1', 'naan', 'Butter Naan', 2, { variantName: null }), line('l2', 'dal', 'Dal Makhani', 1, { variantName: 'Half', stationId: 'bar' }), line('l3', 'empty-combo', 'Chef Special', 1), line('l4', 'unknown', 'Old dish', 1)],
        dishes,
      ),
    ).toEqual([
      { lineId: 'l1', stationId: 'tandoor', name: 'Butter Naan', variantName: null, quantity: 2 },
      { lineId: 'l2', stationId: 'bar', name: 'Dal Makhani', variantName: 'Half', quantity: 1 },
      { lineId: 'l3', stationId: 'bar', name: 'Chef Special', variantName: null, quantity: 1 },
      { lineId: 'l4', stationId: null, name: 'Old dish', variantName: null, quantity: 1 },
    ]);
  });
});
