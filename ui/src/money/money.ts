// Exact money and tax arithmetic, computed by the engine in integer paise.
import { callEngine } from './engine';
import type { DiscountValue, LineTaxPaise, RoundOffSetting, TaxGroup } from './moneyRecords';

// Rupees → paise; a non-finite amount throws RangeError "Invalid amount: …".
export function toPaise(rupees: number): number {
  return callEngine<{ paise: number }>('to-paise', { rupees }).paise;
}

// Nearest, exact halves away from zero; RangeError "Divisor must be positive".
export function divideHalfAway(numerator: number, divisor: number): number {
  return callEngine<{ quotient: number }>('divide-half-away', { numerator, divisor }).quotient;
}

// Shares a total in paise over non-negative weights; the shares add up to the total.
export function allocateLargestRemainder(totalPaise: number, weights: readonly number[]): number[] {
  return callEngine<{ shares: number[] }>('allocate', { total: totalPaise, weights }).shares;
}

// The discount in paise, 0 ≤ result ≤ base.
export function discountValue(discount: DiscountValue | null | undefined, basePaise: number): number {
  return callEngine<{ paise: number }>('discount-value', { discount: discount ?? null, base: basePaise }).paise;
}

// A missing mode rounds to the nearest rupee; an unrecognised one leaves the amount.
export function applyRoundOff(amountPaise: number, mode?: RoundOffSetting | null): number {
  return callEngine<{ paise: number }>('round-off', { amount: amountPaise, mode: mode ?? null }).paise;
}

export function splitLineTax(netPaise: number, tax: TaxGroup): LineTaxPaise {
  return callEngine<LineTaxPaise>('split-line-tax', { net: netPaise, tax });
}
