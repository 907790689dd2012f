// How much of an item a cancellation takes. A whole quantity above one may be
// cancelled in part, from 1 up to all of it; any other quantity goes whole.
import type { QuantityRange } from './QuantityStepper';

export function cancelCountRange(quantity: number): QuantityRange | null {
  return Number.isInteger(quantity) && quantity > 1 ? { min: 1, max: quantity, step: 1 } : null;
}

// The body's `quantity`: only when fewer than all are cancelled.
export function partialCancelQuantity(count: number, quantity: number): { quantity?: number } {
  return count < quantity ? { quantity: count } : {};
}
