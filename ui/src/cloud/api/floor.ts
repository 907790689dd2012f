// The floor plan, table cleaning and guests' table calls.
import type { CloudClient } from '../client';
import type { OrderStatus, TableCallType } from '../records/orderEnums';
import { path } from './path';

export interface FloorZone {
  id: string;
  name: string;
  isActive: boolean;
  sortOrder: number;
  defaultPriceChannel?: string | null;
  serviceChargePct?: number | null;
}

export interface TableLiveOrder {
  orderId: string;
  status: OrderStatus | (string & {});
  pax: number;
  itemCount: number;
  grandTotal: number;
  seatedAt: string;
  waiterName?: string | null;
}

export interface FloorTable {
  id: string;
  zoneId: string;
  zoneName: string;
  tableCode: string;
  capacity: number;
  shape: 'ROUND' | 'RECT' | (string & {});
  status: string; // the floor's table status
  isActive: boolean;
  assignedWaiterId?: string | null;
  liveOrder?: TableLiveOrder | null;
}

export interface FloorSnapshot {
  zones: FloorZone[];
  tables: FloorTable[];
}

export interface TableCall {
  id: string;
  callType: TableCallType | (string & {});
  status: 'OPEN' | (string & {});
  tableCode?: string | null;
  roomNumber?: string | null;
  createdAt: string;
}

export function floorApi(client: () => CloudClient) {
  return {
    floor: () => client().get<FloorSnapshot>('/floor'),
    markClean: (tableId: string) => client().post<FloorTable>(path`/floor/tables/${tableId}/clean`),
    listCalls: () => client().get<TableCall[]>('/table-calls', { query: { status: 'OPEN' } }),
    acknowledgeCall: (callId: string) => client().post<void>(path`/table-calls/${callId}/acknowledge`),
    resolveCall: (callId: string) => client().post<void>(path`/table-calls/${callId}/resolve`),
  };
}
