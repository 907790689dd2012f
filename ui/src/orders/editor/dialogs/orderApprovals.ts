// The manager's approvals that cancelling an item or an order and voiding a
// bill run under: what the manager reads, and when to ask before trying.
import type { ApprovalRequest } from '../../../cash/approvals/approvalTypes';
import type { Invoice, Order, OrderItem } from '../../../cloud/records/orderRecords';
import { formatMoney, formatQuantity } from '../../../money/format';
import { orderLabel } from '../../orderLabel';

export type Can = (permission: string) => boolean;

// On the kitchen's ticket already: cancelling it needs a cancellation slip.
export function hasGoneToKitchen(item: OrderItem): boolean {
  return Boolean(item.kotId);
}

export function orderTotal(order: Order): number | undefined {
  return order.grandTotal ?? order.totals?.grandTotal;
}

export function cancelItemApproval(order: Order, item: OrderItem, count: number, reason: string, can: Can): ApprovalRequest {
  return {
    action: 'CANCEL_KOT',
    entityType: 'ORDER_ITEM',
    entityId: item.id,
    maxValue: count,
    summary: `Cancel ${formatQuantity(count)} × ${item.itemNameSnapshot} on ${orderLabel(order)}: ${reason}`,
    preApprove: hasGoneToKitchen(item) && !can('CAN_CANCEL_KOT'),
  };
}

export function cancelOrderApproval(order: Order, reason: string, can: Can): ApprovalRequest {
  const sent = (order.items ?? []).some((item) => item.status === 'ACTIVE' && hasGoneToKitchen(item));
  return {
    action: 'CANCEL_ORDER',
    entityType: 'ORDER',
    entityId: order.id,
    summary: `Cancel ${orderLabel(order)} (${formatMoney(orderTotal(order))}): ${reason}`,
    preApprove: sent && !can('CAN_CANCEL_KOT'),
  };
}

export function voidBillApproval(invoice: Invoice, reason: string, can: Can): ApprovalRequest {
  return {
    action: 'VOID_BILL',
    entityType: 'INVOICE',
    entityId: invoice.id,
    summary: `Void bill ${invoice.invoiceNumber}: ${reason}`,
    preApprove: !can('CAN_VOID_BILL'),
  };
}
