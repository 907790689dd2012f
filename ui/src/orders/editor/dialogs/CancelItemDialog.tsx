// Cancels an item of the order, or some of a whole quantity. An item the
// kitchen already has gets a cancellation slip, printed here when this
// counter prints through its print dialog.
import { useState } from 'react';
import { cloudApi } from '../../../cloud/cloudApi';
import type { Order, OrderItem } from '../../../cloud/records/orderRecords';
import { ReasonDialog } from '../../../components/ReasonDialog';
import { showToast } from '../../../components/toasts';
import { formatQuantity } from '../../../money/format';
import { browserPrinting } from '../../../printing/browserPrinting';
import { cancelCountRange, partialCancelQuantity } from './cancelCount';
import { cancelItemApproval, hasGoneToKitchen, type Can } from './orderApprovals';
import { runOrderCall } from './orderCalls';
import { QuantityStepper } from './QuantityStepper';

export const CANCEL_PRESETS = [
  'Guest changed mind',
  'Wrong item punched',
  'Delay in kitchen',
  'Out of stock',
  'Quality complaint',
] as const;

export interface CancelItemDialogProps {
  order: Order;
  item: OrderItem;
  can: Can;
  onOrderChanged(order: Order): void;
  onClose(): void;
}

// The slip is a KOT of its own that the answer brings; the item's own KOT is
// asked too, in case its jobs still wait.
function kotsToPrint(before: Order, after: Order, item: OrderItem): string[] {
  const known = new Set((before.kots ?? []).map((kot) => kot.id));
  const slips = (after.kots ?? []).filter((kot) => !known.has(kot.id)).map((kot) => kot.id);
  return item.kotId ? [item.kotId, ...slips] : slips;
}

export function CancelItemDialog({ order, item, can, onOrderChanged, onClose }: CancelItemDialogProps) {
  const range = cancelCountRange(item.quantity);
  const [count, setCount] = useState(item.quantity);
  const sent = hasGoneToKitchen(item);
  const name = item.itemNameSnapshot;

  const cancel = async (reason: string) => {
    const approval = cancelItemApproval(order, item, count, reason, can);
    const changed = await runOrderCall(order.id, approval, (approvalToken) =>
      cloudApi.orders.cancelItem(order.id, item.id, { reason, approvalToken, ...partialCancelQuantity(count, item.quantity) }),
    );
    if (!changed) return;
    onOrderChanged(changed);
    showToast({ level: 'success', title: `${name} cancelled` });
    onClose();
    if (sent) void browserPrinting.printKotJobsHere(kotsToPrint(order, changed, item));
  };

  return (
    <ReasonDialog
      title={`Cancel ${name}?`}
      description={
        sent ? 'The KOT is already printed, so the kitchen gets a cancellation slip.' : 'This item has not gone to the kitchen yet.'
      }
      presets={CANCEL_PRESETS}
      confirmLabel="Cancel item"
      danger
      onSubmit={cancel}
      onCancel={onClose}
    >
      {(busy) =>
        range ? (
          <QuantityStepper
            label="How many?"
            value={count}
            range={range}
            disabled={busy}
            after={`of ${formatQuantity(item.quantity)}`}
            onChange={setCount}
          />
        ) : null
      }
    </ReasonDialog>
  );
}
