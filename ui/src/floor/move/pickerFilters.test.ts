import { describe, expect, it } from 'vitest';
import { liveOrder, running, snapshot, table, zone } from '../floorFixture';
import { mergeSources, moveItemsTargets, pickerGroups, transferTargets } from './pickerFilters';

const source = running('T1');
const floor = [
  source,
  table('T2'),
  table('T3', { status: 'DIRTY' }),
  table('T4', { status: 'VACANT', liveOrder: liveOrder({ orderId: 'o-T4' }) }),
  running('T5'),
  table('T6', { status: 'BILLED', liveOrder: liveOrder({ orderId: 'o-T6', status: 'BILLED' }) }),
  table('T7', { status: 'SEATED', liveOrder: liveOrder({ orderId: 'o-T7', status: 'DRAFT' }) }),
  table('T8', { status: 'FOOD_DELAYED', liveOrder: liveOrder({ orderId: 'o-T8' }) }),
  table('T9', { status: 'DIRTY', liveOrder: liveOrder({ orderId: 'o-T9', status: 'SETTLED' }) }),
  table('T10', { isActive: false }),
];

const offered = (filter: Parameters<typeof pickerGroups>[1]) =>
  pickerGroups(snapshot(floor), filter).flatMap((group) => group.tables.map((t) => t.tableCode));

describe('what each move dialog offers', () => {
  it.each([
    ['transfer: free tables without an order', transferTargets(source.id), ['T2']],
    ['merge: other orders not yet billed', mergeSources(source.id), ['T4', 'T5', 'T7', 'T8', 'T9']],
    ['move items: free or running tables', moveItemsTargets(source.id), ['T2', 'T4', 'T5', 'T7', 'T8']],
  ])('%s', (_, filter, codes) => {
    expect(offered(filter)).toEqual(codes);
  });
});

describe('picker groups', () => {
  it('follow the snapshot zone order, keep a listed inactive zone and drop zones without a match', () => {
    const zones = [zone('z2', 2, { name: 'Terrace', isActive: false }), zone('z1', 1, { name: 'Hall' }), zone('z3', 3, { name: 'Bar' })];
    const tables = [table('P1', { zoneId: 'z2' }), table('H2'), table('H1'), running('B1', { zoneId: 'z3' })];
    const groups = pickerGroups(snapshot(tables, zones), transferTargets('none'));
    expect(groups.map((group) => [group.zone.name, group.tables.map((t) => t.tableCode)])).toEqual([
      ['Terrace', ['P1']],
      ['Hall', ['H1', 'H2']],
    ]);
  });
});
