// Moves chosen unbilled items of the order to another free or running table.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { cloudApi } from '../../cloud/cloudApi';
import { errorMessage } from '../../cloud/errors';
import { orderKeys, orderQuery } from '../../cloud/queries/orderQueries';
import type { OrderItem } from '../../cloud/records/orderRecords';
import { isItemUnbilled } from '../../cloud/records/orderRules';
import { Dialog } from '../../components/Dialog';
import { DialogActions } from '../../components/DialogActions';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';
import { formatMoney, formatQuantity } from '../../money/format';
import type { MoveDialogProps } from './moveSource';
import { moveItemsTargets } from './pickerFilters';
import { useMoveCall } from './useMoveCall';
import { useOneTablePicker } from './useOneTablePicker';

export function movedItemsText(count: number, tableCode: string): string {
  return `${count} ${count === 1 ? 'item' : 'items'} moved to ${tableCode}`;
}

function ItemRows({ items, chosen, onToggle }: { items: OrderItem[]; chosen: ReadonlySet<string>; onToggle(id: string): void }) {
  if (items.length === 0) return <p className="move-items__empty">Every item is already on a bill.</p>;
  return (
    <ul className="move-items__list">
      {items.map((item) => (
        <li key={item.id}>
          <label className="move-items__row">
            <input type="checkbox" checked={chosen.has(item.id)} onChange={() => onToggle(item.id)} />
            <span className="move-items__quantity">{formatQuantity(item.quantity)} ×</span>
            <span className="move-items__name">
              {item.itemNameSnapshot}
              {item.variantNameSnapshot ? ` (${item.variantNameSnapshot})` : ''}
            </span>
            <span className="move-items__total">{formatMoney(item.lineTotal)}</span>
          </label>
        </li>
      ))}
    </ul>
  );
}

function OrderItemsColumn({ orderId, chosen, onToggle }: { orderId: string; chosen: ReadonlySet<string>; onToggle(id: string): void }) {
  const order = useQuery(orderQuery(orderId));
  if (order.data) return <ItemRows items={(order.data.items ?? []).filter(isItemUnbilled)} chosen={chosen} onToggle={onToggle} />;
  if (order.isError)
    return <LoadErrorPanel message={errorMessage(order.error)} onRetry={() => void order.refetch()} busy={order.isFetching} />;
  return <div className="move-items__loading" role="status" aria-label="Loading items" />;
}

export function MoveItemsDialog({ source, onClose, onDone }: MoveDialogProps) {
  const [items, setItems] = useState<ReadonlySet<string>>(new Set());
  const { target, picker } = useOneTablePicker(moveItemsTargets(source.tableId), 'No table available.', 'Tables to move to');
  const { busy, run } = useMoveCall({ onClose, onDone });
  const toggleItem = (id: string) =>
    setItems((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  const ready = items.size > 0 && target !== null;
  const send = () => {
    if (!target || items.size === 0) return;
    const itemIds = [...items];
    void run({
      send: () => cloudApi.orders.moveItems(source.orderId, itemIds, target.id),
      successText: () => movedItemsText(itemIds.length, target.tableCode),
      alsoReload: [['order']],
      staleKey: orderKeys.order(source.orderId),
    });
  };
  return (
    <Dialog
      title={`Move items from ${source.label}`}
      onClose={onClose}
      closeDisabled={busy}
      className="move-dialog move-dialog--wide"
      footer={
        <DialogActions
          confirmLabel={ready ? `Move ${items.size} to ${target.tableCode}` : 'Choose items and a table'}
          confirmDisabled={!ready}
          busy={busy}
          onConfirm={send}
          onCancel={onClose}
        />
      }
    >
      <div className="move-items">
        <section className="move-items__column" aria-label="Items">
          <h3 className="move-items__heading">Items</h3>
          <OrderItemsColumn orderId={source.orderId} chosen={items} onToggle={toggleItem} />
        </section>
        <section className="move-items__column" aria-label="Move to">
          <h3 className="move-items__heading">Move to</h3>
          {picker}
        </section>
      </div>
    </Dialog>
  );
}
