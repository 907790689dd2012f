// Receipt records with their wire names: the device-neutral print document that
// the cloud service sends and the engine lays out, and the inputs of the bill
// and KOT layouts. Money in rupees, instants as ISO text; a missing optional
// field and null mean the same.

export type PrintAlign = 'left' | 'center' | 'right';

// "FULL", "PARTIAL", or any other text for no cut.
export type CutMode = 'FULL' | 'PARTIAL' | (string & {});

export interface PrintLine {
  text: string; // the QR payload of a QR line, the picture's URL of an image line
  align?: PrintAlign; // absent: left
  bold?: boolean;
  large?: boolean; // double width and height
  divider?: boolean; // a full-width rule; text is its character
  qr?: boolean;
  image?: boolean; // the logo
  regional?: boolean; // a script the printer lacks: printed as a bitmap
}

export interface PrintDocument {
  widthChars: number; // 32 up to 58-mm paper, 48 otherwise
  paperWidthMm: number; // 58 or 80
  lines: PrintLine[];
  cut: CutMode;
  openDrawer: boolean;
  beep: boolean;
}

// ---- Layout settings (the outlet's receiptTemplate) ----

export interface ReceiptTemplate {
  paperWidthMm?: number | null;
  autoCutMode?: CutMode | null;
  showLogo?: boolean;
  logoUrl?: string | null;
  headerLines?: string[] | null;
  footerLines?: string[] | null;
  showPhone?: boolean;
  showGstin?: boolean;
  showFssai?: boolean;
  printDuplicateBillWatermark?: boolean;
  showOrderTypeAndTable?: boolean;
  showWaiterName?: boolean;
  showCustomerDetails?: boolean;
  showHsnCode?: boolean;
  showItemDiscount?: boolean;
  showTaxBreakup?: boolean;
  showDynamicUpiQr?: boolean;
  showFeedbackQr?: boolean;
  kotFontSize?: 'LARGE' | (string & {}) | null; // "LARGE" selects big KOT text
  kotShowPrice?: boolean;
  kotRegionalNames?: boolean;
}

// ---- Bill ----

export interface ReceiptHeader {
  brandName?: string | null;
  outletName?: string | null;
  address?: string | null; // address, city and PIN code joined by ", "
  phone?: string | null;
  gstin?: string | null;
  fssaiNo?: string | null;
}

export interface BillPrintLine {
  name: string;
  variantName?: string | null;
  hsnSacCode?: string | null;
  quantity?: number | null; // absent prints "1"
  unitPrice: number;
  gross: number;
  discount?: number;
  taxableValue?: number;
  cgstPct?: number | null;
  sgstPct?: number | null;
  vatPct?: number | null;
  cessPct?: number | null;
  cgst?: number;
  sgst?: number;
  vat?: number;
  cess?: number;
  total?: number;
  isNc?: boolean;
  parts?: string[]; // texts of combo parts
}

export interface BillPayment {
  mode: string; // display text
  amount: number;
}

export interface BillPrintData {
  header: ReceiptHeader;
  title?: string | null; // "TAX INVOICE" when absent
  invoiceNumber?: string | null;
  billedAt?: string | null;
  zone?: string | null; // IANA time zone, "Asia/Kolkata" when absent
  orderType?: string | null; // display text
  tableCode?: string | null;
  roomNumber?: string | null;
  tokenNumber?: string | number | null;
  pax?: number | null;
  waiterName?: string | null;
  customerName?: string | null;
  customerPhone?: string | null;
  customerGstin?: string | null;
  lines: BillPrintLine[];
  subtotal: number;
  discountAmount?: number;
  discountReason?: string | null;
  serviceCharge?: number;
  packagingCharge?: number;
  deliveryCharge?: number;
  chargesCgst?: number;
  chargesSgst?: number;
  totalTax?: number;
  roundOff?: number;
  grandTotal: number;
  balanceDue?: number;
  tipTotal?: number;
  payments?: BillPayment[];
  voided?: boolean;
  voidReason?: string | null;
  duplicate?: boolean;
  reprint?: boolean;
  upiQrPayload?: string | null;
  eBillUrl?: string | null;
  note?: string | null;
}

// ---- KOT ----

export interface KotPrintItem {
  quantity?: number | null;
  name: string;
  regionalName?: string | null;
  variantName?: string | null;
  modifiers?: string[];
  instructions?: string | null;
  seatNumber?: number | string | null;
  courseNumber?: number | null;
  allergy?: boolean;
  allergens?: string[];
  cancelled?: boolean;
  price?: number | null; // the line amount
}

export interface KotPrintData {
  stationName?: string | null; // "KITCHEN" when blank
  kotNumber?: string | number | null;
  orderNumber?: string | number | null;
  orderType?: string | null; // display text
  tableCode?: string | null;
  tokenNumber?: string | number | null;
  roomNumber?: string | null;
  pax?: number | null;
  waiterName?: string | null;
  firedByName?: string | null;
  firedAt?: string | null;
  zone?: string | null;
  nc?: boolean;
  reprint?: boolean;
  cancelled?: boolean;
  notes?: string | null;
  items: KotPrintItem[];
}

// ---- Encoding ----

// One regional line drawn for the print head: rows top to bottom, ceil(width / 8)
// bytes each, the leftmost dot in the highest bit, a set bit black.
export interface RegionalBitmap {
  width: number; // dots
  height: number; // rows
  base64: string;
}

// Draws one regional line; null when it cannot, and the line is left out.
export type RegionalRasteriser = (line: PrintLine, paperWidthMm: number) => RegionalBitmap | null;
