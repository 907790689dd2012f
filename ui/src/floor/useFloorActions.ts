// What the floor asks of the cloud service: a table marked clean, and a bill
// printed from the tile. One such call runs at a time.
import { useQueryClient } from '@tanstack/react-query';
import type { FloorSnapshot, FloorTable } from '../cloud/api/floor';
import { invalidateIn } from '../cloud/cache';
import { cloudApi } from '../cloud/cloudApi';
import { reportMutationError } from '../cloud/errors';
import { floorKeys } from '../cloud/queries/floorQueries';
import { orderKeys } from '../cloud/queries/orderQueries';
import type { Order } from '../cloud/records/orderRecords';
import { showToast } from '../components/toasts';
import { useBusyAction } from '../components/useBusyAction';

export interface FloorActionPorts {
  // Prints on this counter the bills the second order has and the first had not.
  printNewBills(before: Order, after: Order): Promise<void>;
}

export function replaceTable(snapshot: FloorSnapshot | undefined, table: FloorTable): FloorSnapshot | undefined {
  if (!snapshot) return snapshot;
  const known = snapshot.tables.some((entry) => entry.id === table.id);
  return {
    ...snapshot,
    tables: known ? snapshot.tables.map((entry) => (entry.id === table.id ? table : entry)) : [...snapshot.tables, table],
  };
}

export function useFloorActions(ports: FloorActionPorts) {
  const queryClient = useQueryClient();

  const markClean = async (table: FloorTable) => {
    try {
      const cleaned = await cloudApi.floor.markClean(table.id);
      queryClient.setQueryData<FloorSnapshot>(floorKeys.floor(), (snapshot) => replaceTable(snapshot, cleaned));
      showToast({ level: 'success', title: `${cleaned.tableCode ?? table.tableCode} is ready for guests` });
    } catch (error) {
      reportMutationError(error, floorKeys.floor());
    }
  };

  // The order as it was tells which bills are new once the service made one.
  const printBill = async (table: FloorTable) => {
    const orderId = table.liveOrder?.orderId;
    if (!orderId) return;
    try {
      const before = await cloudApi.orders.get(orderId);
      const billed = await cloudApi.orders.generateBill(orderId, { split: { mode: 'FULL' }, print: true });
      queryClient.setQueryData(orderKeys.order(billed.id), billed);
      await ports.printNewBills(before, billed);
      showToast({
        level: 'success',
        title: `Bill printed for table ${table.tableCode}`,
        body: 'Tap the ₹ icon on the table to take the payment.',
      });
      void invalidateIn(queryClient, [floorKeys.floor()]);
    } catch (error) {
      reportMutationError(error, floorKeys.floor());
    }
  };

  return useBusyAction(async (action: 'clean' | 'bill', table: FloorTable) => {
    await (action === 'clean' ? markClean(table) : printBill(table));
  });
}
