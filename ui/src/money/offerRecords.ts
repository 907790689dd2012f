// Records of the offers engine with their wire names (money in rupees).
import type { DiscountValue, OutletClock, PriceChannel } from './moneyRecords';

export type OfferKind = 'BUY_GET' | 'BUNDLE_PRICE' | 'GIFT' | 'ITEM_OFF' | 'BILL_OFF';

export interface OfferTarget {
  categoryIds?: string[];
  itemIds?: string[];
  excludeItemIds?: string[];
}

export interface OfferWhen {
  days?: number[]; // ISO weekdays; empty: every day
  from?: string | null; // "hh:mm"
  to?: string | null;
  channels?: PriceChannel[];
  orderTypes?: string[];
  guest?: string | null; // "ANY" or a guest restriction
  minBill?: number | null;
}

export interface OfferRule {
  when?: OfferWhen | null;
  on?: OfferTarget | null;
  get?: OfferTarget | null;
  qty?: number;
  getQty?: number;
  percent?: number | null;
  flat?: number | null;
  price?: number | null;
  maxTimesPerBill?: number | null;
  addOnsIncluded?: boolean;
  alcohol?: boolean;
  maxDiscount?: number | null;
  giftItemId?: string | null;
}

export interface Offer {
  id: string;
  code?: string | null;
  name?: string;
  guestText?: string | null;
  kind: OfferKind | (string & {});
  stacking?: 'ALONE' | (string & {}) | null;
  priority?: number;
  isActive?: boolean;
  isPrivate?: boolean;
  outletIds?: string[];
  validFrom?: string | null;
  validTo?: string | null;
  usageLimit?: number | null;
  usedCount?: number;
  budget?: number | null;
  givenAmount?: number;
  perGuestLimit?: number | null;
  rule?: OfferRule | null;
}

// What the offers gave a line that is already on a bill.
export interface LockedDiscounts {
  offers: { offerId: string; amount: number }[];
  manual: number;
}

export interface OfferLine {
  id: string;
  itemId: string;
  categoryId?: string | null;
  quantity: number;
  unitPrice: number;
  modifiersTotal?: number;
  isLiquor?: boolean;
  isNc?: boolean;
  clock?: OutletClock | null; // when ordered; none: the context's clock
  locked?: LockedDiscounts | null;
}

export interface OffersContext {
  now: string; // ISO time
  clock: OutletClock;
  outletId?: string;
  channel?: PriceChannel;
  orderType?: string;
  guest?: string | null;
  discountOnAlcohol?: boolean;
}

export interface ManualDiscount extends DiscountValue {
  maxPct?: number | null;
}

export interface OffersInput {
  lines: OfferLine[];
  offers: Offer[];
  codes?: string[];
  removedOfferIds?: string[];
  context: OffersContext;
  manual?: ManualDiscount | null;
}

export interface LineOfferAmount {
  offerId: string;
  label: string;
  amount: number;
}

export interface AppliedOffer extends LineOfferAmount {
  code: string | null;
}

export interface RefusedCode {
  code: string;
  reason: string;
}

export interface OfferHint {
  offerId: string;
  text: string;
}

export interface OffersResult {
  lines: { id: string; offers: LineOfferAmount[]; manual: number }[];
  applied: AppliedOffer[];
  refused: RefusedCode[];
  hints: OfferHint[];
  offersTotal: number;
  manualTotal: number;
}
