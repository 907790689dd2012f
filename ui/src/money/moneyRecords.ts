// Records of the money computations with their wire names: money in rupees,
// percentages in percent, quantities as decimals. Amounts named *Paise are
// integers of paise; a missing optional field and null mean the same.

// ---- Money and tax ----

export type RoundOffMode = 'NONE' | 'NEAREST_1' | 'NEAREST_0_50' | 'UP_1' | 'DOWN_1';
// Any other text of the outlet setting means no rounding.
export type RoundOffSetting = RoundOffMode | (string & {});

export type TaxType = 'GST_EXCLUSIVE' | 'GST_INCLUSIVE' | 'STATE_LIQUOR_VAT';

export interface TaxGroup {
  id?: string;
  taxType: TaxType | (string & {}); // any other type taxes on top
  cgstPct?: number;
  sgstPct?: number;
  vatPct?: number;
  cessPct?: number;
}

export interface DiscountValue {
  kind: 'PERCENT' | 'FLAT' | (string & {}); // anything but PERCENT is flat
  value: number; // percent, or rupees
}

export interface LineTaxPaise {
  taxable: number;
  cgst: number;
  sgst: number;
  vat: number;
  cess: number;
  total: number;
}

// ---- Menu and pricing ----

export type PriceChannel = 'DINE_IN' | 'TAKEAWAY' | 'DELIVERY' | 'ROOM_SERVICE' | (string & {});

export interface OutletClock {
  isoDayOfWeek: number; // 1 Monday … 7 Sunday
  minuteOfDay: number; // 0 … 1439
}

export interface Variant {
  id: string;
  name?: string;
  priceOverride?: number | null; // null: the item's basePrice
  isActive?: boolean;
  sortOrder?: number;
}

export interface Modifier {
  id: string;
  name?: string;
  extraPrice?: number;
  isActive?: boolean;
  isAllergyWarning?: boolean;
  sortOrder?: number;
}

export interface ModifierGroup {
  id: string;
  name?: string;
  modifiers: Modifier[];
}

export interface MenuItem {
  id: string;
  name?: string;
  categoryId?: string | null;
  shortcode?: string | null;
  sortOrder?: number;
  basePrice: number;
  variants?: Variant[];
  modifierGroupIds?: string[];
  isOpenPrice?: boolean;
  taxGroupId?: string | null;
  packagingCharge?: number;
  isActive?: boolean;
  isInStock?: boolean;
}

export interface ChannelPrice {
  menuItemId: string;
  channel: PriceChannel;
  variantId?: string | null;
  zoneId?: string | null;
  scheduleId?: string | null;
  price: number;
}

export interface ScheduleScope {
  categoryIds?: string[];
  itemIds?: string[];
  channels?: PriceChannel[];
}

export interface Schedule {
  id: string;
  isActive?: boolean;
  startTime: string; // "9:30", "22:00"
  endTime: string;
  daysOfWeek: number[];
  discountPct?: number;
  appliesTo?: ScheduleScope | null;
}

export interface Zone {
  id: string;
  name?: string;
  defaultPriceChannel?: PriceChannel | null;
  serviceChargePct?: number | null;
  isActive?: boolean;
  sortOrder?: number;
}

export interface PricingContext {
  channel: PriceChannel;
  zoneId?: string | null;
  clock: OutletClock;
  channelPrices: ChannelPrice[];
  schedules: Schedule[];
}

export type PriceSource = 'SCHEDULE_PRICE' | 'CHANNEL' | 'BASE' | 'SCHEDULE_DISCOUNT';

export interface PriceResult {
  unitPrice: number;
  originalPrice: number;
  source: PriceSource;
  scheduleId: string | null;
}

export interface TilePrice {
  price: number;
  original: number;
  from: boolean; // show "from " before the price
}

// The counter's unsent cart line.
export interface CartLine {
  key: string;
  menuItemId: string;
  variantId?: string | null;
  modifierIds?: string[];
  quantity: number;
  seatNumber?: number | null;
  courseNumber?: number;
  hold?: boolean;
  notes?: string | null;
  openPrice?: number | null;
  isNc?: boolean;
  ncReason?: string | null;
}

export interface LinePrice {
  unitPrice: number;
  modifiersTotal: number;
  amount: number;
}

// ---- Bill totals ----

export interface BillLine {
  id: string;
  quantity: number;
  unitPrice: number;
  modifiersTotal?: number;
  tax?: TaxGroup | null;
  isNc?: boolean;
  itemDiscount?: DiscountValue | null;
  discountable?: boolean;
}

export interface ChargesTaxRates {
  cgstPct?: number;
  sgstPct?: number;
}

export interface BillInput {
  lines: BillLine[];
  orderDiscount?: DiscountValue | null;
  serviceChargePct?: number | null;
  packagingCharge?: number;
  deliveryCharge?: number;
  chargesTax?: ChargesTaxRates | null;
  rounding?: RoundOffSetting | null;
}

export interface BillLineTotals {
  id: string;
  gross: number;
  discount: number;
  taxableValue: number;
  cgst: number;
  sgst: number;
  vat: number;
  cess: number;
  total: number;
}

export interface TaxBreakdown {
  cgst: number;
  sgst: number;
  vat: number;
  cess: number;
}

export interface BillTotals {
  lines: BillLineTotals[];
  itemsGross: number;
  discountTotal: number;
  serviceCharge: number;
  packagingCharge: number;
  deliveryCharge: number;
  chargesTax: { cgst: number; sgst: number };
  taxBreakdown: TaxBreakdown;
  totalTax: number;
  roundOff: number;
  grandTotal: number;
}
