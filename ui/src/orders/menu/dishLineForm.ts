// The dish dialog's typed fields and the cart line they make: weight and
// price as typed, checked on submit; the note cut at 140 characters.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { CartLine } from '../../cloud/records/orderRecords';
import { roundQuantity, roundRupees } from '../../cloud/records/wireValues';
import { MAX_LINE_QUANTITY, type NewCartLine } from '../cart/cartLines';

export const NOTE_MAX_CHARACTERS = 140;
export const MAX_SEAT = 40;

// Characters, not UTF-16 units: a note in Devanagari or with an emoji gets its full 140.
export function cutNote(text: string): string {
  const characters = Array.from(text);
  return characters.length > NOTE_MAX_CHARACTERS ? characters.slice(0, NOTE_MAX_CHARACTERS).join('') : text;
}

const DECIMAL = /^(?:\d+(?:\.\d*)?|\.\d+)$/;

// A typed weight or quantity, rounded to three decimals; null when it is no number.
export function parseQuantity(text: string): number | null {
  const trimmed = text.trim();
  return DECIMAL.test(trimmed) ? roundQuantity(Number(trimmed)) : null;
}

export function quantityError(quantity: number | null): string | null {
  if (quantity === null || quantity <= 0) return 'Enter a quantity above 0';
  if (quantity > MAX_LINE_QUANTITY) return `Enter a quantity of ${MAX_LINE_QUANTITY} or less`;
  return null;
}

// A typed price in rupees, rounded to whole paise; null when blank or no number.
export function parsePrice(text: string): number | null {
  const trimmed = text.trim();
  return DECIMAL.test(trimmed) ? roundRupees(Number(trimmed)) : null;
}

// The open price the field starts with: the line's, else the dish's base price when above 0.
export function openPriceStart(dish: OutletMenuItem, line: CartLine | null | undefined): string {
  if (line?.openPrice !== null && line?.openPrice !== undefined) return String(line.openPrice);
  return dish.basePrice > 0 ? String(dish.basePrice) : '';
}

export interface DishChoices {
  variantId: string | null;
  modifierIds: string[];
  quantity: number;
  seat: number; // 0: no seat
  courseNumber: number;
  hold: boolean;
  note: string;
  openPrice: number | null;
}

export function dishLineFields(dish: OutletMenuItem, choices: DishChoices, line: CartLine | null | undefined): NewCartLine {
  const notes = choices.note.trim();
  return {
    menuItemId: dish.id,
    variantId: choices.variantId,
    modifierIds: choices.modifierIds,
    quantity: choices.quantity,
    seatNumber: choices.seat > 0 ? choices.seat : null,
    courseNumber: choices.courseNumber,
    hold: choices.hold,
    notes: notes === '' ? null : notes,
    openPrice: dish.isOpenPrice ? choices.openPrice : null,
    isNc: line?.isNc ?? false,
    ncReason: line?.ncReason ?? null,
  };
}
