// The one changing call of a move dialog: busy while it runs; on success the
// answered order goes into the cache, the lists reload, the cashier is told
// and the opener hears of it; on failure the dialog stays open.
import { useQueryClient, type QueryKey } from '@tanstack/react-query';
import { invalidateIn } from '../../cloud/cache';
import { reportMutationError } from '../../cloud/errors';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { orderKeys } from '../../cloud/queries/orderQueries';
import type { Order } from '../../cloud/records/orderRecords';
import { showToast } from '../../components/toasts';
import { useBusyAction } from '../../components/useBusyAction';
import type { MoveDialogProps } from './moveSource';

export interface MoveCall {
  send(): Promise<Order>;
  successText(order: Order): string;
  // Reloaded besides the floor and the running orders.
  alsoReload?: readonly QueryKey[];
  // What a stale version reloads.
  staleKey: QueryKey;
}

export function useMoveCall({ onClose, onDone }: Pick<MoveDialogProps, 'onClose' | 'onDone'>) {
  const queryClient = useQueryClient();
  return useBusyAction(async (call: MoveCall) => {
    let order: Order;
    try {
      order = await call.send();
    } catch (error) {
      reportMutationError(error, call.staleKey);
      return;
    }
    queryClient.setQueryData(orderKeys.order(order.id), order);
    void invalidateIn(queryClient, [floorKeys.floor(), orderKeys.running(), ...(call.alsoReload ?? [])]);
    showToast({ level: 'success', title: call.successText(order) });
    onClose();
    onDone?.(order);
  });
}
