// The cart the guest sees, made from what the order editor holds: the order's
// active items first (billed ones too), then the unsent cart lines, with the
// editor's own totals. Pure, so the editor may call it on every change.
import type { OrderTotals } from '../../money/totalsRecords';
import type { DisplayCart, DisplayCartLine, DisplayTaxRow } from '../displayState';

export interface DisplayOrderItem {
  itemNameSnapshot: string;
  variantNameSnapshot?: string | null;
  modifiers?: readonly { name: string }[] | null;
  quantity: number;
  lineTotal: number;
  status: string;
  isNc?: boolean;
  isRefill?: boolean;
}

// A cart line as the editor prices it, with the names it shows.
export interface DisplayCartLineSource {
  name: string;
  variantName?: string | null;
  modifierNames?: readonly string[] | null;
  quantity: number;
  amount: number;
  isNc?: boolean;
}

export type DisplayTotals = Pick<
  OrderTotals,
  'subtotal' | 'discount' | 'serviceCharge' | 'cgst' | 'sgst' | 'vat' | 'cess' | 'packaging' | 'delivery' | 'roundOff' | 'grandTotal'
>;

export interface DisplayCartSource {
  label: string;
  items?: readonly DisplayOrderItem[] | null; // the order's items, null before it exists
  lines?: readonly DisplayCartLineSource[] | null;
  totals: DisplayTotals;
}

// The tax and charge rows in the order the guest reads them.
const TAX_ROWS: ReadonlyArray<readonly [string, keyof DisplayTotals]> = [
  ['CGST', 'cgst'],
  ['SGST', 'sgst'],
  ['VAT', 'vat'],
  ['Cess', 'cess'],
  ['Packaging', 'packaging'],
  ['Delivery', 'delivery'],
];

function detailOf(variant: string | null | undefined, modifiers: readonly string[]): string | null {
  const names = [variant, ...modifiers].filter((name): name is string => typeof name === 'string' && name.trim() !== '');
  return names.length ? names.join(', ') : null;
}

function itemLine(item: DisplayOrderItem): DisplayCartLine {
  return {
    name: item.itemNameSnapshot,
    detail: detailOf(item.variantNameSnapshot, (item.modifiers ?? []).map((modifier) => modifier.name)),
    qty: item.quantity,
    amount: item.lineTotal,
    isNc: item.isNc === true || item.isRefill === true,
  };
}

function cartLine(line: DisplayCartLineSource): DisplayCartLine {
  return {
    name: line.name,
    detail: detailOf(line.variantName, line.modifierNames ?? []),
    qty: line.quantity,
    amount: line.amount,
    isNc: line.isNc === true,
  };
}

export function displayTaxRows(totals: DisplayTotals): DisplayTaxRow[] {
  return TAX_ROWS.filter(([, field]) => totals[field] > 0).map(([label, field]) => ({ label, amount: totals[field] }));
}

// null when there is nothing to show: no active item and no cart line.
export function buildDisplayCart(source: DisplayCartSource): DisplayCart | null {
  const lines = [
    ...(source.items ?? []).filter((item) => item.status === 'ACTIVE').map(itemLine),
    ...(source.lines ?? []).map(cartLine),
  ];
  if (lines.length === 0) return null;
  const { totals } = source;
  return {
    label: source.label,
    lines,
    subtotal: totals.subtotal,
    discount: totals.discount,
    serviceCharge: totals.serviceCharge,
    taxes: displayTaxRows(totals),
    roundOff: totals.roundOff,
    grandTotal: totals.grandTotal,
  };
}
