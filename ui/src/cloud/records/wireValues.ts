// Numbers as the records carry them: rupees with at most two decimals and
// quantities with at most three. Both follow one rule, value × 100 (or × 1000)
// rounded to the nearest whole number with halves upwards, so the counter and
// the service round a value the same way.
import { toPaise } from '../../money/money';

// A typed rupee amount as it is sent: whole paise through the engine.
export function roundRupees(value: number): number {
  return toPaise(value) / 100;
}

export function roundQuantity(quantity: number): number {
  if (!Number.isFinite(quantity)) throw new RangeError(`Invalid quantity: ${quantity}`);
  return Math.round(quantity * 1000) / 1000;
}
