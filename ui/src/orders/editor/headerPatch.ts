// A header change of a saved order as PATCH /orders/{id} takes it, and the
// approval it runs under.
import type { ApprovalRequest } from '../../cash/approvals/approvalTypes';
import type { UpdateOrderRequest } from '../../cloud/api/orderRequests';
import type { Order } from '../../cloud/records/orderRecords';
import type { HeaderChange } from './dialogs/editorDialogTypes';
import { discountPercentForApproval, discountSummary } from './discountApproval';

export function headerPatchBody(order: Pick<Order, 'version'>, change: HeaderChange): UpdateOrderRequest {
  const body: UpdateOrderRequest = { version: order.version };
  if (change.pax !== undefined) body.pax = change.pax;
  if (change.waiterId !== undefined) body.waiterId = change.waiterId;
  if (change.customer !== undefined) {
    body.customerId = change.customer?.id ?? null;
    body.customerName = change.customer?.name ?? null;
    body.customerPhone = change.customer?.phone ?? null;
  }
  if (change.deliveryAddress !== undefined) body.deliveryAddress = change.deliveryAddress;
  if (change.discount !== undefined) {
    body.discount = change.discount
      ? { kind: change.discount.kind, value: change.discount.value, reason: change.discount.reason?.trim() || null }
      : null;
  }
  if (change.couponCode !== undefined) body.couponCode = (change.couponCode ?? '').trim().toUpperCase();
  if (change.serviceChargeEnabled !== undefined && change.serviceChargeEnabled !== null) {
    body.serviceChargeEnabled = change.serviceChargeEnabled;
  }
  if (change.removeOfferId !== undefined) body.removeOfferId = change.removeOfferId;
  return body;
}

// After the bill was printed any change asks for that; otherwise the service
// asks when the discount goes above the role's limit.
export function headerPatchApproval(order: Order, change: HeaderChange, label: string): ApprovalRequest {
  if (order.status === 'BILLED') {
    return {
      action: 'EDIT_PRINTED_BILL',
      entityType: 'ORDER',
      entityId: order.id,
      summary: `Change ${label} after the bill was printed`,
    };
  }
  const discount = change.discount ?? null;
  return {
    action: 'DISCOUNT_OVER_CAP',
    entityType: 'ORDER',
    entityId: order.id,
    maxValue: discountPercentForApproval(discount, order.items ?? []),
    summary: discountSummary(discount, label),
  };
}

// What a new order still needs from its cart: the service charge choice and
// the discount or offer code; null when there is nothing to send.
export function headerExtras(
  draft: Pick<HeaderChange, 'serviceChargeEnabled' | 'couponCode' | 'discount'>,
  order: Pick<Order, 'serviceChargeEnabled'>,
): HeaderChange | null {
  const change: HeaderChange = {};
  if (draft.serviceChargeEnabled != null && draft.serviceChargeEnabled !== (order.serviceChargeEnabled ?? null)) {
    change.serviceChargeEnabled = draft.serviceChargeEnabled;
  }
  if (draft.couponCode) change.couponCode = draft.couponCode;
  else if (draft.discount) change.discount = draft.discount;
  return Object.keys(change).length > 0 ? change : null;
}
