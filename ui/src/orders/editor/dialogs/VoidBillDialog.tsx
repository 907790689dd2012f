// Voids a bill of the order: its number stays on record as void, and its
// items return to the order, which is loaded again.
import { cloudApi } from '../../../cloud/cloudApi';
import { invalidate } from '../../../cloud/cache';
import { reportMutationError } from '../../../cloud/errors';
import { orderKeys } from '../../../cloud/queries/orderQueries';
import type { Invoice, Order } from '../../../cloud/records/orderRecords';
import { ReasonDialog } from '../../../components/ReasonDialog';
import { showToast } from '../../../components/toasts';
import { voidBillApproval, type Can } from './orderApprovals';
import { runOrderCall } from './orderCalls';

export const VOID_PRESETS = ['Wrong bill', 'Split needed', 'Wrong discount', 'Guest dispute'] as const;

export interface VoidBillDialogProps {
  order: Order;
  invoice: Invoice;
  can: Can;
  onOrderChanged(order: Order): void;
  onClose(): void;
}

// The void answers no order: the order is fetched; when that fails the
// screen's copy reloads by itself.
async function reloadOrder(orderId: string, onOrderChanged: (order: Order) => void): Promise<void> {
  try {
    onOrderChanged(await cloudApi.orders.get(orderId));
  } catch (error) {
    void invalidate(orderKeys.order(orderId));
    reportMutationError(error);
  }
}

export function VoidBillDialog({ order, invoice, can, onOrderChanged, onClose }: VoidBillDialogProps) {
  const number = invoice.invoiceNumber;
  const voidBill = async (reason: string) => {
    const voided = await runOrderCall(order.id, voidBillApproval(invoice, reason, can), async (approvalToken) => {
      await cloudApi.billing.void(invoice.id, reason, approvalToken);
      return true;
    });
    if (!voided) return;
    showToast({ level: 'success', title: `Bill ${number} voided` });
    await reloadOrder(order.id, onOrderChanged);
    onClose();
  };

  return (
    <ReasonDialog
      title={`Void bill ${number}?`}
      description="The bill number stays in your records as void. The items return to the order so you can bill them again."
      presets={VOID_PRESETS}
      confirmLabel="Void bill"
      danger
      onSubmit={voidBill}
      onCancel={onClose}
    />
  );
}
