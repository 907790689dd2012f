// The floor's move dialogs opened from the order menu. After a transfer the
// screen follows the order to its new table.
import { useNavigate } from 'react-router';
import type { Order } from '../../cloud/records/orderRecords';
import { MergeDialog } from '../../floor/move/MergeDialog';
import { MoveItemsDialog } from '../../floor/move/MoveItemsDialog';
import type { MoveSource } from '../../floor/move/moveSource';
import { TransferDialog } from '../../floor/move/TransferDialog';

export type TableMove = 'transfer' | 'merge' | 'moveItems';

export interface TableMoveDialogProps {
  move: TableMove;
  source: MoveSource;
  onClose(): void;
}

export function routeOfOrder(order: Pick<Order, 'id' | 'tableId'>): string {
  return order.tableId ? `/billing/table/${order.tableId}` : `/billing/order/${order.id}`;
}

export function TableMoveDialog({ move, source, onClose }: TableMoveDialogProps) {
  const navigate = useNavigate();
  if (move === 'transfer') {
    return <TransferDialog source={source} onClose={onClose} onDone={(order) => navigate(routeOfOrder(order))} />;
  }
  if (move === 'merge') return <MergeDialog source={source} onClose={onClose} />;
  return <MoveItemsDialog source={source} onClose={onClose} />;
}
