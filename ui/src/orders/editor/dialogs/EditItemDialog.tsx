// Changes an item that has not gone to the kitchen yet: how many, and the
// note for the kitchen. Only what changed is sent, with the item's version.
import { useState } from 'react';
import { cloudApi } from '../../../cloud/cloudApi';
import type { UpdateItemRequest } from '../../../cloud/api/orderRequests';
import type { Order, OrderItem } from '../../../cloud/records/orderRecords';
import type { MenuIndex } from '../../../cloud/outlet/menuIndex';
import { Dialog } from '../../../components/Dialog';
import { showToast } from '../../../components/toasts';
import { useBusyAction } from '../../../components/useBusyAction';
import { lineQuantityBounds } from '../../cart/cartLines';
import type { EditorDialog } from './editorDialogTypes';
import { FormActions } from './FormActions';
import { runOrderCall } from './orderCalls';
import { QuantityStepper } from './QuantityStepper';
import { TextField } from './TextField';

export const KITCHEN_NOTE_MAX_LENGTH = 200;

export interface EditItemDialogProps {
  order: Order;
  item: OrderItem;
  index: MenuIndex;
  openDialog(next: EditorDialog | null): void;
  onOrderChanged(order: Order): void;
}

// A weighed dish, or one already sold by a part, steps in tenths.
function isWeighed(item: OrderItem, index: MenuIndex): boolean {
  return Boolean(index.itemsById.get(item.menuItemId)?.isWeighable) || !Number.isInteger(item.quantity);
}

export function itemChanges(item: OrderItem, quantity: number, note: string): UpdateItemRequest | null {
  const change: UpdateItemRequest = { version: item.version };
  if (quantity !== item.quantity) change.quantity = quantity;
  const specialInstructions = note.trim() || null;
  if (specialInstructions !== (item.specialInstructions?.trim() || null)) change.specialInstructions = specialInstructions;
  return Object.keys(change).length > 1 ? change : null;
}

export function EditItemDialog({ order, item, index, openDialog, onOrderChanged }: EditItemDialogProps) {
  const [quantity, setQuantity] = useState(item.quantity);
  const [note, setNote] = useState(item.specialInstructions ?? '');
  const change = itemChanges(item, quantity, note);
  const close = () => openDialog(null);
  const { busy, run } = useBusyAction(async () => {
    if (!change) return;
    const changed = await runOrderCall(order.id, null, () => cloudApi.orders.updateItem(order.id, item.id, change));
    if (!changed) return;
    onOrderChanged(changed);
    showToast({ level: 'success', title: `${item.itemNameSnapshot} changed` });
    close();
  });
  const { max, min, step } = lineQuantityBounds(isWeighed(item, index));

  return (
    <Dialog
      title={item.itemNameSnapshot}
      description="Not sent to the kitchen yet, so you can still change it."
      onClose={close}
      closeDisabled={busy}
      footer={
        <FormActions
          busy={busy}
          aside={{ label: 'Remove item', onClick: () => openDialog({ kind: 'cancelItem', itemId: item.id }) }}
          primary={{ label: 'Save', disabled: !change, onClick: () => void run() }}
        />
      }
    >
      <QuantityStepper label="Quantity" value={quantity} range={{ min, max, step }} disabled={busy} onChange={setQuantity} />
      <TextField
        label="Note for the kitchen"
        value={note}
        maxCharacters={KITCHEN_NOTE_MAX_LENGTH}
        disabled={busy}
        onChange={setNote}
      />
    </Dialog>
  );
}
