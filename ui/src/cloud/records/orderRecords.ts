// The order records as the cloud service sends them, and the counter's own
// unsent cart. Money in rupees (at most two decimals), quantities with at most
// three decimals, times as ISO text; a missing optional field means null.
import type { AppliedOffer } from '../../money/offerRecords';
import type { InvoiceForTotals } from '../../money/totalsRecords';
import type { BillTotals, DiscountValue } from '../../money/moneyRecords';
import type {
  CourseNumber,
  CourseStatus,
  DietaryType,
  InvoiceStatus,
  ItemStatus,
  KotStatus,
  OrderChannel,
  OrderStatus,
  OrderType,
  PaymentMode,
  PaymentStatus,
} from './orderEnums';

// Unknown values from a newer service still type-check and show as they came.
type Open<T extends string> = T | (string & {});

export interface DeliveryAddress {
  line1: string;
  landmark?: string | null;
  pincode?: string | null;
}

export interface OrderDiscount extends DiscountValue {
  kind: 'PERCENT' | 'FLAT';
  reason?: string | null;
  couponCode?: string | null; // set when the discount comes from an offer code
  maxPct?: number | null; // the manual-discount cap of this order
}

export interface OrderOffers {
  applied?: AppliedOffer[];
  refused?: { code: string; reason: string }[];
  hints?: { text: string }[];
}

export interface OrderModifier {
  id: string;
  name: string;
  isAllergyWarning?: boolean;
}

export interface OrderItem {
  id: string;
  version: number;
  menuItemId: string;
  variantId?: string | null;
  // Names as they were when ordered; a sent item never shows the current menu name.
  itemNameSnapshot: string;
  variantNameSnapshot?: string | null;
  quantity: number;
  unitPrice: number;
  modifiersTotal: number; // per unit
  lineTotal: number;
  modifiers?: OrderModifier[];
  hasAllergyFlag?: boolean;
  specialInstructions?: string | null;
  seatNumber?: number | null;
  courseNumber: CourseNumber | number;
  courseStatus: Open<CourseStatus>;
  status: Open<ItemStatus>;
  cancelReason?: string | null;
  kotId?: string | null;
  invoiceId?: string | null;
  isNc?: boolean;
  ncReason?: string | null;
  isRefill?: boolean;
  isLiquor?: boolean;
  taxGroupId?: string | null;
  dietaryType?: Open<DietaryType> | null;
  kitchenStationId?: string | null;
  offerDiscounts?: { offerId: string; amount: number }[];
  manualDiscount?: number;
  createdAt?: string | null;
}

export interface Kot {
  id: string;
  kotNumber: number | string;
  status: Open<KotStatus>;
  firedAt?: string | null;
  isRefill?: boolean;
}

export interface InvoiceLine {
  id: string;
  quantity: number;
  itemName: string;
  variantName?: string | null;
  total: number;
}

export interface Payment {
  id: string;
  mode: Open<PaymentMode>;
  amount: number;
  status: PaymentStatus;
  referenceNo?: string | null;
  tipAmount?: number | null;
}

// The amounts are those the engine totals a bill from.
export interface Invoice extends InvoiceForTotals {
  invoiceNumber: string;
  status: Open<InvoiceStatus>;
  splitGroupLabel?: string | null; // FULL for a whole-order bill
  totalTax: number;
  balanceDue: number;
  equalSplitParts?: number | null;
  printedCount: number;
  customerName?: string | null;
  customerPhone?: string | null;
  createdAt?: string | null;
  lines?: InvoiceLine[];
  payments?: Payment[];
}

export interface Order {
  id: string;
  version: number;
  orderNumber: number | string;
  tokenNumber?: number | null;
  orderType: Open<OrderType>;
  channel?: Open<OrderChannel> | null;
  status: Open<OrderStatus>;
  source?: string | null; // the counter tests for KIOSK and WEBSITE
  acceptanceStatus?: 'PENDING' | 'REJECTED' | (string & {}) | null;
  tableId?: string | null;
  tableCode?: string | null;
  roomNumber?: string | null;
  pax?: number | null;
  waiterId?: string | null;
  waiterName?: string | null;
  customerId?: string | null;
  customerName?: string | null;
  customerPhone?: string | null;
  deliveryAddress?: DeliveryAddress | null;
  notes?: string | null;
  aggregatorName?: Open<OrderChannel> | null;
  aggregatorOrderId?: string | null;
  serviceChargeEnabled?: boolean;
  discount?: OrderDiscount | null;
  offerCodes?: string[];
  removedOfferIds?: string[];
  totals?: Partial<Omit<BillTotals, 'lines'>> | null; // of the unbilled items
  offers?: OrderOffers | null;
  grandTotal?: number;
  itemCount?: number;
  createdAt?: string | null;
  items?: OrderItem[];
  kots?: Kot[];
  invoices?: Invoice[];
}

// A payment as the settle and add-payment calls send it; the mode decides
// which of the optional members go with it.
export interface PaymentInput {
  mode: PaymentMode;
  amount: number;
  tendered?: number; // CASH
  referenceNo?: string | null; // CARD_EDC, GIFT_VOUCHER, UPI_DYNAMIC, CORPORATE_CREDIT
  tipAmount?: number; // CARD_EDC, only above 0
  creditAccountId?: string; // CORPORATE_CREDIT
  roomNumber?: string; // ROOM_POST
  customerId?: string; // LOYALTY_WALLET
  walletOtp?: string; // LOYALTY_WALLET
}

export interface CartCustomer {
  id: string | null; // null: not saved in the cloud
  name: string | null;
  phone: string | null;
}

export interface CartLine {
  key: string; // time-ordered id, sent as the item's id
  menuItemId: string;
  variantId: string | null;
  modifierIds: string[];
  quantity: number;
  seatNumber: number | null;
  courseNumber: number;
  hold: boolean;
  notes: string | null;
  openPrice: number | null;
  isNc: boolean;
  ncReason: string | null;
}

export interface CartDraft {
  newOrderId: string;
  orderType: OrderType;
  tableId: string | null;
  roomNumber: string | null;
  pax: number;
  waiterId: string | null;
  customer: CartCustomer | null;
  deliveryAddress: DeliveryAddress | null;
  notes: string | null;
  discount: (DiscountValue & { kind: 'PERCENT' | 'FLAT'; reason: string | null }) | null;
  couponCode: string | null;
  serviceChargeEnabled: boolean | null; // null: the outlet's default
  lines: CartLine[];
  updatedAt: number; // local clock, milliseconds
}

// A cart line as the order calls send it.
export interface OrderItemInput {
  id: string;
  menuItemId: string;
  variantId: string | null;
  quantity: number;
  modifierIds: string[];
  seatNumber: number | null;
  courseNumber: number;
  hold: boolean;
  specialInstructions: string | null;
  openPrice: number | null;
  isNc: boolean;
  ncReason: string | null;
}
