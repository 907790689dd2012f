// The header values the customer and discount dialogs start from: the saved
// order's when there is one, else the cart draft's.
import type { CartCustomer, CartDraft, DeliveryAddress, Order } from '../../../cloud/records/orderRecords';

export type ManualDiscount = NonNullable<CartDraft['discount']>;

export interface HeaderValues {
  orderType: string;
  customer: CartCustomer | null;
  deliveryAddress: DeliveryAddress | null;
  // A discount typed by hand (not one that came with an offer code).
  discount: ManualDiscount | null;
  offerCode: string | null;
}

function orderCustomer(order: Order): CartCustomer | null {
  if (!order.customerId && !order.customerName && !order.customerPhone) return null;
  return { id: order.customerId ?? null, name: order.customerName ?? null, phone: order.customerPhone ?? null };
}

function orderDiscount(order: Order): ManualDiscount | null {
  const discount = order.discount;
  if (!discount || discount.couponCode) return null;
  return { kind: discount.kind, value: discount.value, reason: discount.reason ?? null };
}

export function headerValues(order: Order | null, draft: CartDraft): HeaderValues {
  if (!order) {
    return {
      orderType: draft.orderType,
      customer: draft.customer,
      deliveryAddress: draft.deliveryAddress,
      discount: draft.discount,
      offerCode: draft.couponCode,
    };
  }
  return {
    orderType: order.orderType,
    customer: orderCustomer(order),
    deliveryAddress: order.deliveryAddress ?? null,
    discount: orderDiscount(order),
    offerCode: order.offerCodes?.[0] ?? order.discount?.couponCode ?? null,
  };
}
