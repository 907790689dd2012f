// What the order totals read of the outlet data and of the order records (the
// records carry more; these are the fields that the totals use), and the
// totals they give. Money in rupees, instants as ISO text.
import type { AppliedOffer, Offer } from './offerRecords';
import type {
  BillTotals,
  CartLine,
  ChannelPrice,
  ChargesTaxRates,
  DiscountValue,
  MenuItem,
  Modifier,
  ModifierGroup,
  RoundOffSetting,
  Schedule,
  TaxBreakdown,
  TaxGroup,
  Zone,
} from './moneyRecords';

export interface OutletSettings {
  serviceChargePct?: number | null;
  serviceChargeDefaultOn?: boolean;
  defaultDeliveryCharge?: number;
  chargesTax?: ChargesTaxRates | null;
  rounding?: RoundOffSetting | null;
  discountOnAlcohol?: boolean;
}

// The answer of GET /bootstrap, as far as prices and totals read it.
export interface OutletBootstrap {
  outlet: { id?: string; timezone?: string | null; settings?: OutletSettings | null };
  items?: MenuItem[];
  modifierGroups?: ModifierGroup[];
  taxGroups?: TaxGroup[];
  channelPrices?: ChannelPrice[];
  schedules?: Schedule[];
  zones?: Zone[];
  tables?: { id: string; zoneId?: string | null }[];
  offers?: Offer[];
  maxDiscountPct?: number | null;
}

export interface OrderItemForTotals {
  id: string;
  menuItemId: string;
  quantity: number;
  unitPrice: number;
  modifiersTotal?: number;
  status?: 'ACTIVE' | 'CANCELLED' | (string & {});
  invoiceId?: string | null;
  isNc?: boolean;
  isRefill?: boolean;
  isLiquor?: boolean;
  taxGroupId?: string | null;
  offerDiscounts?: { offerId: string; amount: number }[];
  manualDiscount?: number;
  createdAt?: string | null;
}

// An invoice's amounts (a bill of the order).
export interface InvoiceForTotals {
  id: string;
  status?: 'OPEN' | 'PARTIALLY_PAID' | 'SETTLED' | 'VOIDED' | (string & {});
  subtotal: number;
  discountAmount: number;
  serviceCharge: number;
  packagingCharge: number;
  deliveryCharge: number;
  taxBreakdown: TaxBreakdown;
  roundOff: number;
  grandTotal: number;
}

export interface OrderForTotals {
  id: string;
  orderType: string;
  channel?: string | null;
  tableId?: string | null;
  serviceChargeEnabled?: boolean;
  discount?: (DiscountValue & { couponCode?: string | null; maxPct?: number | null }) | null;
  offerCodes?: string[];
  removedOfferIds?: string[];
  totals?: Partial<Omit<BillTotals, 'lines'>> | null; // the cloud's totals of the unbilled items
  offers?: {
    applied?: AppliedOffer[];
    refused?: { code: string; reason: string }[];
    hints?: { text: string }[];
  } | null;
  items?: OrderItemForTotals[];
  invoices?: InvoiceForTotals[];
}

export interface CartDraftForTotals {
  orderType?: string;
  tableId?: string | null;
  discount?: DiscountValue | null;
  couponCode?: string | null;
  serviceChargeEnabled?: boolean | null; // null: the outlet's default
  lines: CartLine[];
}

// What the order editor, the settle button and the customer display show.
export interface OrderTotals {
  subtotal: number;
  discount: number;
  serviceCharge: number;
  packaging: number;
  delivery: number;
  cgst: number;
  sgst: number;
  vat: number;
  cess: number;
  roundOff: number;
  grandTotal: number;
  billed: number;
  couponError: string | null;
  offers: AppliedOffer[];
  hints: string[];
}

export interface OfflineLine {
  id: string;
  menuItemId: string;
  categoryId?: string | null;
  quantity: number;
  unitPrice: number;
  modifiers?: Modifier[];
  tax?: TaxGroup | null; // copied when the line was made
  taxGroupId?: string | null;
  packagingCharge?: number; // per unit
  isLiquor?: boolean;
  createdAt?: string | null;
}

export interface OfflineOrder {
  orderType?: string;
  tableId?: string | null;
  serviceChargeEnabled?: boolean | null;
  discount?: DiscountValue | null;
  lines: OfflineLine[];
}

export interface OfflineBillTotals extends BillTotals {
  offers: AppliedOffer[];
  manualDiscount: number;
}
