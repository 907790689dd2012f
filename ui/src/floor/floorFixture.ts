// For tests: small floors built table by table.
import type { FloorSnapshot, FloorTable, FloorZone, TableLiveOrder } from '../cloud/api/floor';

export function zone(id: string, sortOrder: number, overrides: Partial<FloorZone> = {}): FloorZone {
  return { id, name: `Zone ${id}`, isActive: true, sortOrder, ...overrides };
}

export function liveOrder(overrides: Partial<TableLiveOrder> = {}): TableLiveOrder {
  return {
    orderId: 'o-1',
    status: 'KOT_FIRED',
    pax: 3,
    itemCount: 5,
    grandTotal: 1234.5,
    seatedAt: '2025-03-10T12:00:00.000Z',
    waiterName: 'Ravi',
    ...overrides,
  };
}

export function table(tableCode: string, overrides: Partial<FloorTable> = {}): FloorTable {
  return {
    id: `t-${tableCode}`,
    zoneId: 'z1',
    zoneName: 'Zone z1',
    tableCode,
    capacity: 4,
    shape: 'SQUARE',
    status: 'VACANT',
    isActive: true,
    assignedWaiterId: null,
    liveOrder: null,
    ...overrides,
  };
}

// A table with a running order whose order id follows the code.
export function running(tableCode: string, overrides: Partial<FloorTable> = {}): FloorTable {
  return table(tableCode, { status: 'RUNNING', liveOrder: liveOrder({ orderId: `o-${tableCode}` }), ...overrides });
}

export function snapshot(tables: FloorTable[], zones: FloorZone[] = [zone('z1', 1)]): FloorSnapshot {
  return { zones, tables };
}
