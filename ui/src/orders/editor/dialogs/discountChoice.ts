// The discount dialog's rules: a valid manual discount, the offers a code can
// name, and what Apply and "Remove discount" patch.
import { roundRupees } from '../../../cloud/records/wireValues';
import type { Offer } from '../../../money/offerRecords';
import { formatMoney } from '../../../money/format';
import type { HeaderChange } from './editorDialogTypes';
import type { HeaderValues, ManualDiscount } from './orderHeader';

export const QUICK_PERCENTS = [5, 10, 15, 20] as const;
export const DISCOUNT_REASON_MAX_LENGTH = 120;
export const OFFER_CODE_MAX_LENGTH = 30;
export const PERCENT_TOO_HIGH_TEXT = 'At most 100%';

export type DiscountKind = ManualDiscount['kind'];

// The value as typed, rounded to two decimals as it is sent; NaN for an
// empty or unreadable field.
export function typedAmount(text: string): number {
  const value = text.trim() === '' ? Number.NaN : Number(text);
  return Number.isFinite(value) ? roundRupees(value) : Number.NaN;
}

export function percentProblem(kind: DiscountKind, value: number): string | null {
  return kind === 'PERCENT' && value > 100 ? PERCENT_TOO_HIGH_TEXT : null;
}

export function isManualDiscountValid(kind: DiscountKind, value: number): boolean {
  return Number.isFinite(value) && value > 0 && percentProblem(kind, value) === null;
}

export function manualDiscountChange(kind: DiscountKind, value: number, reason: string): HeaderChange {
  return { discount: { kind, value, reason: reason.trim() || null } };
}

export function offerCodeChange(code: string): HeaderChange {
  return { couponCode: code.trim().toUpperCase() };
}

// Takes off whatever is set: the code, the manual discount, or both.
export function removeDiscountChange(current: HeaderValues): HeaderChange | null {
  const change: HeaderChange = {};
  if (current.offerCode) change.couponCode = '';
  if (current.discount) change.discount = null;
  return Object.keys(change).length > 0 ? change : null;
}

export interface CodeOffer {
  id: string;
  code: string;
  text: string;
}

// The outlet's active offers that a guest may be told about and that have a code.
export function codeOffers(offers: readonly Offer[]): CodeOffer[] {
  return offers
    .filter((offer) => offer.isActive !== false && !offer.isPrivate && offer.code)
    .map((offer) => {
      const minBill = offer.rule?.when?.minBill;
      const text = offer.guestText || offer.name || '';
      return {
        id: offer.id,
        code: offer.code!.toUpperCase(),
        text: minBill && minBill > 0 ? `${text} · on bills of ${formatMoney(minBill)} or more` : text,
      };
    });
}
