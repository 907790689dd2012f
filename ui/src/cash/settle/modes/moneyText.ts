// Amounts as the cashier types them: digits and one point, at most two
// decimals and nine characters.
import { roundRupees } from '../../../cloud/records/wireValues';

export const MONEY_TEXT_MAX = 9;
const MONEY_TEXT = /^\d*\.?\d{0,2}$/;

export function isMoneyText(text: string): boolean {
  return text.length <= MONEY_TEXT_MAX && MONEY_TEXT.test(text);
}

// The typed amount in rupees (two decimals), or null for an empty or bare ".".
export function moneyOf(text: string): number | null {
  if (!isMoneyText(text) || !/\d/.test(text)) return null;
  return roundRupees(Number(text));
}

// A prefilled amount: "334.00".
export function moneyText(amount: number): string {
  return amount.toFixed(2);
}

// One keypad press on the typed text; a press that would break the form is ignored.
export function pressKey(text: string, key: string): string {
  const next = key === 'Backspace' ? text.slice(0, -1) : text + key;
  return isMoneyText(next) ? next : text;
}
