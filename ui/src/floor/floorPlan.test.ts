import { describe, expect, it } from 'vitest';
import { activeZones, attentionChips, buildPlan, compareTableCodes, countTables, keepUnchangedZones, zonesOfTab, ALL_ZONES } from './floorPlan';
import { running, snapshot, table, zone } from './floorFixture';

describe('table codes in natural order', () => {
  it.each([
    [['T10', 'T2', 'T1'], ['T1', 'T2', 'T10']],
    [['B12', 'A3', 'A20', 'B2'], ['A3', 'A20', 'B2', 'B12']],
    [['t2', 'T1', 'T10'], ['T1', 't2', 'T10']],
    [['10', '9', '100'], ['9', '10', '100']],
    [['R1-10', 'R1-2', 'R2-1'], ['R1-2', 'R1-10', 'R2-1']],
  ])('%j sorts as %j', (codes, sorted) => {
    expect([...codes].sort(compareTableCodes)).toEqual(sorted);
  });
});

describe('building the plan', () => {
  const zones = [zone('z2', 2, { name: 'Terrace' }), zone('z1', 1, { name: 'Hall' }), zone('z3', 0, { isActive: false })];
  const floor = snapshot(
    [
      table('T10'),
      table('T2'),
      table('T1', { isActive: false }),
      table('P1', { zoneId: 'z2' }),
      table('X1', { zoneId: 'z3', status: 'RUNNING' }),
    ],
    zones,
  );

  it('takes active zones by sort order and their active tables in code order', () => {
    const plan = buildPlan(floor);
    expect(plan.map((entry) => [entry.zone.name, entry.tables.map((t) => t.tableCode)])).toEqual([
      ['Hall', ['T2', 'T10']],
      ['Terrace', ['P1']],
    ]);
  });

  it('counts tables in use over the shown ones only, leaving out inactive zones', () => {
    const plan = buildPlan(snapshot([table('T1'), running('T2'), table('T3', { status: 'DIRTY' }), running('X1', { zoneId: 'z3' })], zones));
    expect(countTables(plan.flatMap((entry) => entry.tables))).toEqual({ inUse: 2, total: 3 });
    expect(activeZones(zones).map((z) => z.id)).toEqual(['z1', 'z2']);
  });

  it('shows every zone for "All zones" and for a tab whose zone went away', () => {
    const plan = buildPlan(floor);
    expect(zonesOfTab(plan, ALL_ZONES)).toHaveLength(2);
    expect(zonesOfTab(plan, 'z2').map((entry) => entry.zone.id)).toEqual(['z2']);
    expect(zonesOfTab(plan, 'gone')).toHaveLength(2);
  });
});

describe('needs-attention chips', () => {
  it.each([
    [[], []],
    [['RUNNING', 'SEATED', 'VACANT'], []],
    [['DIRTY', 'BILLED', 'FOOD_DELAYED', 'BILLED'], ['1 delayed', '2 waiting to pay', '1 to clear']],
    [['DIRTY', 'DIRTY', 'DIRTY'], ['3 to clear']],
  ])('%j gives %j', (statuses, chips) => {
    const tables = statuses.map((status, at) => table(`T${at}`, { status }));
    expect(attentionChips(tables).map((chip) => chip.text)).toEqual(chips);
  });
});

describe('a plan built again after a live change', () => {
  it('keeps the zones whose tables did not change and takes the changed one anew', () => {
    const zones = [zone('z1', 1), zone('z2', 2)];
    const before = buildPlan(snapshot([table('T1'), table('P1', { zoneId: 'z2' })], zones));
    const after = keepUnchangedZones(
      buildPlan(snapshot([before[0]!.tables[0]!, table('P1', { zoneId: 'z2', status: 'RUNNING' })], zones)),
      before,
    );
    expect(after[0]).toBe(before[0]);
    expect(after[1]).not.toBe(before[1]);
    expect(after[1]!.tables[0]!.status).toBe('RUNNING');
  });

  it.each([
    ['a table joined', [table('T1'), table('T2')]],
    ['a table left', []],
  ])('takes a zone anew when %s', (_, tables) => {
    const zones = [zone('z1', 1)];
    const first = table('T1');
    const before = buildPlan(snapshot([first], zones));
    const after = keepUnchangedZones(buildPlan(snapshot(tables.map((t) => (t.id === first.id ? first : t)), zones)), before);
    expect(after[0]).not.toBe(before[0]);
    expect(after[0]!.tables).toHaveLength(tables.length);
  });
});
