// Bodies of the order calls. An approval token, when a manager approved the
// action (the approval flow), goes unchanged into the body.
import type { OrderType, SplitMode } from '../records/orderEnums';
import type { DeliveryAddress, Order, OrderDiscount, OrderItem, OrderItemInput } from '../records/orderRecords';

export interface Approved {
  approvalToken?: string | null;
}

export interface CreateOrderRequest extends Approved {
  id: string; // the cart's time-ordered id
  orderType: OrderType;
  tableId: string | null;
  roomNumber?: string | null;
  pax: number;
  waiterId: string | null;
  customerId?: string | null;
  customerName: string | null;
  customerPhone?: string | null;
  deliveryAddress?: DeliveryAddress | null; // only for DIRECT_DELIVERY
  notes?: string | null;
  items: OrderItemInput[];
  fireKot: true;
}

export interface AddItemsRequest extends Approved {
  items: OrderItemInput[];
  fireKot: true;
}

export interface UpdateOrderRequest extends Approved {
  version: number;
  pax?: number;
  waiterId?: string | null;
  customerId?: string | null;
  customerName?: string | null;
  customerPhone?: string | null;
  deliveryAddress?: DeliveryAddress | null;
  discount?: Pick<OrderDiscount, 'kind' | 'value' | 'reason'> | null;
  couponCode?: string | null;
  serviceChargeEnabled?: boolean;
  removeOfferId?: string;
}

export interface UpdateItemRequest {
  version: number; // the item's version
  quantity?: number;
  specialInstructions?: string | null;
}

export interface CancelItemRequest extends Approved {
  reason: string;
  quantity?: number; // only when fewer than all
}

export interface CancelOrderRequest extends Approved {
  reason: string;
}

export interface BillSplit {
  mode: SplitMode;
  equalParts?: number; // EQUAL only
  groups?: { label: string; itemIds: string[] }[]; // BY_ITEMS only
}

export interface GenerateBillRequest {
  split: BillSplit;
  customerGstin?: string | null;
  print: boolean;
}

export type OnlineStage = 'READY' | 'DISPATCHED' | 'DELIVERED';

export interface OnlineStageRequest {
  stage: OnlineStage;
  riderName?: string;
  riderPhone?: string;
}

export interface OnlineOrderItem extends OrderItem {
  guestAdded?: boolean;
  platformItem?: string | null;
}

export interface OnlineOrder extends Omit<Order, 'items'> {
  onlineStage?: 'READY' | 'DISPATCHED' | 'DELIVERED' | 'REJECTED' | 'CANCELLED' | (string & {}) | null;
  brandName?: string | null;
  prepTimeMinutes?: number | null;
  riderName?: string | null;
  riderPhone?: string | null;
  riderOtp?: string | null;
  items?: OnlineOrderItem[];
}

export interface Rider {
  id: string;
  name: string;
  phone?: string | null;
  isActive?: boolean;
}

export interface RiderCash {
  riderName: string | null;
  orderId: string;
  orderNumber: number | string;
  amountDue: number;
}

export interface ReadyToken {
  orderId: string;
  tokenNumber: number;
  orderNumber: number | string;
  customerName?: string | null;
  readyAt: string;
}
