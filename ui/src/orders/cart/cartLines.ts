// The lines of a cart: adding with the merge rule, and each change the order
// panel makes to a line. Pure: every function returns a new list.
import type { CartLine } from '../../cloud/records/orderRecords';
import { roundQuantity } from '../../cloud/records/wireValues';

// A line as the menu panel hands it over, before it has a key.
export type NewCartLine = Omit<CartLine, 'key'>;

export const MAX_LINE_QUANTITY = 999;

// A dish picked with one tap: no variant, modifiers, seat or note, course 1, not held.
export function plainCartLine(menuItemId: string, quantity: number): NewCartLine {
  return {
    menuItemId,
    variantId: null,
    modifierIds: [],
    quantity,
    seatNumber: null,
    courseNumber: 1,
    hold: false,
    notes: null,
    openPrice: null,
    isNc: false,
    ncReason: null,
  };
}

function sameModifiers(a: readonly string[], b: readonly string[]): boolean {
  if (a.length !== b.length) return false;
  const sorted = [...b].sort();
  return [...a].sort().every((id, index) => id === sorted[index]);
}

// No-charge and open-price lines each stay a line of their own.
function mergesWith(line: CartLine, added: NewCartLine): boolean {
  return (
    !line.isNc &&
    !added.isNc &&
    line.openPrice === null &&
    added.openPrice === null &&
    line.menuItemId === added.menuItemId &&
    line.variantId === added.variantId &&
    sameModifiers(line.modifierIds, added.modifierIds) &&
    (line.notes ?? '') === (added.notes ?? '') &&
    line.seatNumber === added.seatNumber &&
    line.courseNumber === added.courseNumber &&
    line.hold === added.hold
  );
}

// `sentKeys`: lines of a send still waiting for its answer; they may already
// be on the order as they are, so a further portion becomes a line of its own.
export function addCartLine(
  lines: readonly CartLine[],
  added: NewCartLine,
  newKey: () => string,
  sentKeys: readonly string[] = [],
): CartLine[] {
  const index = lines.findIndex((line) => !sentKeys.includes(line.key) && mergesWith(line, added));
  if (index < 0) return [...lines, { ...added, key: newKey() }];
  return lines.map((line, at) =>
    at === index ? { ...line, quantity: roundQuantity(line.quantity + added.quantity) } : line,
  );
}

// The stepper's range: whole units, or tenths for a weighed dish.
export function lineQuantityBounds(weighed: boolean): { min: number; max: number; step: number } {
  return weighed ? { min: 0.1, max: MAX_LINE_QUANTITY, step: 0.1 } : { min: 1, max: MAX_LINE_QUANTITY, step: 1 };
}

export function clampLineQuantity(quantity: number, weighed: boolean): number {
  const { min, max } = lineQuantityBounds(weighed);
  const rounded = roundQuantity(quantity);
  return Math.min(max, Math.max(min, weighed ? rounded : Math.round(rounded)));
}

function changeLine(lines: readonly CartLine[], key: string, change: (line: CartLine) => CartLine): CartLine[] {
  return lines.map((line) => (line.key === key ? change(line) : line));
}

export function setCartLineQuantity(
  lines: readonly CartLine[],
  key: string,
  quantity: number,
  weighed: boolean,
): CartLine[] {
  return changeLine(lines, key, (line) => ({ ...line, quantity: clampLineQuantity(quantity, weighed) }));
}

// The dish dialog changed the line: it keeps its key and its place.
export function replaceCartLine(lines: readonly CartLine[], key: string, changed: NewCartLine): CartLine[] {
  return changeLine(lines, key, () => ({ ...changed, key }));
}

export function removeCartLines(lines: readonly CartLine[], keys: Iterable<string>): CartLine[] {
  const removed = new Set(keys);
  return lines.filter((line) => !removed.has(line.key));
}

export function markCartLinesNoCharge(lines: readonly CartLine[], keys: Iterable<string>, reason: string): CartLine[] {
  const marked = new Set(keys);
  const ncReason = reason.trim();
  return lines.map((line) => (marked.has(line.key) ? { ...line, isNc: true, ncReason } : line));
}

export function chargeAllCartLines(lines: readonly CartLine[]): CartLine[] {
  return lines.map((line) => (line.isNc || line.ncReason !== null ? { ...line, isNc: false, ncReason: null } : line));
}
