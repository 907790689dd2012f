// Cancels the whole order: the kitchen is told to stop (its slips printed
// here when this counter prints through its print dialog), and the screen
// goes back.
import { cloudApi } from '../../../cloud/cloudApi';
import type { Order } from '../../../cloud/records/orderRecords';
import { ReasonDialog } from '../../../components/ReasonDialog';
import { showToast } from '../../../components/toasts';
import { formatMoney } from '../../../money/format';
import { browserPrinting } from '../../../printing/browserPrinting';
import { orderLabel } from '../../orderLabel';
import { CANCEL_PRESETS } from './CancelItemDialog';
import { cancelOrderApproval, orderTotal, type Can } from './orderApprovals';
import { runOrderCall } from './orderCalls';

export interface CancelOrderDialogProps {
  order: Order;
  can: Can;
  onOrderChanged(order: Order): void;
  onOrderCancelled(order: Order): void;
  onClose(): void;
}

export function CancelOrderDialog({ order, can, onOrderChanged, onOrderCancelled, onClose }: CancelOrderDialogProps) {
  const cancel = async (reason: string) => {
    const cancelled = await runOrderCall(order.id, cancelOrderApproval(order, reason, can), (approvalToken) =>
      cloudApi.orders.cancel(order.id, { reason, approvalToken }),
    );
    if (!cancelled) return;
    onOrderChanged(cancelled);
    void browserPrinting.printKotJobsHere((cancelled.kots ?? []).map((kot) => kot.id));
    showToast({ level: 'success', title: 'Order cancelled' });
    onClose();
    onOrderCancelled(cancelled);
  };

  return (
    <ReasonDialog
      title={`Cancel ${orderLabel(order)}?`}
      description={`Order #${order.orderNumber}, ${formatMoney(orderTotal(order))}. The kitchen is told to stop.`}
      presets={CANCEL_PRESETS}
      confirmLabel="Cancel order"
      danger
      onSubmit={cancel}
      onCancel={onClose}
    />
  );
}
