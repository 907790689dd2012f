// What the counter shows the guest, as it travels between the two windows:
// every "state" message carries the whole state, so a lost one is mended by the next.
export const DISPLAY_CHANNEL = 'pantrova-cds';

export interface DisplayCartLine {
  name: string;
  detail: string | null; // variant and modifier names
  qty: number;
  amount: number;
  isNc: boolean;
}

export interface DisplayTaxRow {
  label: string;
  amount: number;
}

export interface DisplayCart {
  label: string;
  lines: DisplayCartLine[];
  subtotal: number;
  discount: number;
  serviceCharge: number;
  taxes: DisplayTaxRow[];
  roundOff: number;
  grandTotal: number;
}

export interface DisplayPayment {
  amount: number;
  qrString: string | null;
  imageUrl: string | null;
  status: 'waiting' | 'paid';
}

export interface DisplayBrand {
  name: string;
  outletName: string;
  tagline: string;
}

export interface DisplayState {
  cart: DisplayCart | null;
  payment: DisplayPayment | null;
  brand: DisplayBrand | null;
}

export type DisplayMessage = { type: 'hello' } | { type: 'state'; state: DisplayState };

export const EMPTY_DISPLAY_STATE: DisplayState = Object.freeze({ cart: null, payment: null, brand: null });

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function readLine(value: unknown): DisplayCartLine | null {
  if (!isRecord(value) || typeof value.name !== 'string' || !isNumber(value.qty) || !isNumber(value.amount)) return null;
  return {
    name: value.name,
    detail: typeof value.detail === 'string' ? value.detail : null,
    qty: value.qty,
    amount: value.amount,
    isNc: value.isNc === true,
  };
}

function readCart(value: unknown): DisplayCart | null {
  if (!isRecord(value) || !Array.isArray(value.lines)) return null;
  const amount = (field: unknown) => (isNumber(field) ? field : 0);
  const taxes = Array.isArray(value.taxes) ? value.taxes : [];
  return {
    label: typeof value.label === 'string' ? value.label : '',
    lines: value.lines.map(readLine).filter((line): line is DisplayCartLine => line !== null),
    subtotal: amount(value.subtotal),
    discount: amount(value.discount),
    serviceCharge: amount(value.serviceCharge),
    taxes: taxes
      .filter((row): row is { label: string; amount: number } => isRecord(row) && typeof row.label === 'string' && isNumber(row.amount))
      .map(({ label, amount: rowAmount }) => ({ label, amount: rowAmount })),
    roundOff: amount(value.roundOff),
    grandTotal: amount(value.grandTotal),
  };
}

function readPayment(value: unknown): DisplayPayment | null {
  if (!isRecord(value) || !isNumber(value.amount)) return null;
  if (value.status !== 'waiting' && value.status !== 'paid') return null;
  return {
    amount: value.amount,
    qrString: typeof value.qrString === 'string' && value.qrString !== '' ? value.qrString : null,
    imageUrl: typeof value.imageUrl === 'string' && value.imageUrl !== '' ? value.imageUrl : null,
    status: value.status,
  };
}

function readBrand(value: unknown): DisplayBrand | null {
  if (!isRecord(value) || typeof value.name !== 'string') return null;
  return {
    name: value.name,
    outletName: typeof value.outletName === 'string' ? value.outletName : '',
    tagline: typeof value.tagline === 'string' ? value.tagline : '',
  };
}

// The display draws only what it can read: a part of another shape counts as absent.
export function readDisplayState(value: unknown): DisplayState {
  if (!isRecord(value)) return EMPTY_DISPLAY_STATE;
  return { cart: readCart(value.cart), payment: readPayment(value.payment), brand: readBrand(value.brand) };
}

export function isHello(message: unknown): boolean {
  return isRecord(message) && message.type === 'hello';
}

// The state of a "state" message, or null for any other message.
export function stateOfMessage(message: unknown): DisplayState | null {
  return isRecord(message) && message.type === 'state' ? readDisplayState(message.state) : null;
}
