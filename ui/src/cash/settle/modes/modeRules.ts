// What each payment mode allows: amounts within the balance, a dues
// account's limit, a room's credit left and a wallet's balance.
import type { CreditAccount } from '../../../cloud/api/billingRecords';
import type { CheckedInRoom } from '../../../cloud/api/service';
import { toPaise } from '../../../money/money';
import { formatMoney } from '../../../money/format';
import { atMost, coversBalance } from '../paymentMath';

export function amountValid(amount: number | null, balance: number): amount is number {
  return amount !== null && amount > 0 && atMost(amount, balance);
}

// Shown under an amount typed above the balance.
export function amountProblem(amount: number | null, balance: number): string | null {
  return amount !== null && !atMost(amount, balance) ? `At most ${formatMoney(balance)}` : null;
}

// The panels' button: the whole balance settles the bill, less adds a row.
export function takeText(amount: number, balance: number): string {
  return coversBalance(amount, balance) ? `Take ${formatMoney(balance)} and settle` : `Add ${formatMoney(amount)}`;
}

export function cardChargeHint(amount: number | null, tip: number | null): string | null {
  if (tip === null || tip <= 0) return null;
  return `Charge ${formatMoney((toPaise(amount ?? 0) + toPaise(tip)) / 100)} on the card machine`;
}

const contains = (text: string | null | undefined, search: string) =>
  (text ?? '').toLowerCase().includes(search.trim().toLowerCase());

export function accountMatches(account: CreditAccount, search: string): boolean {
  return contains(account.name, search) || (search.trim() !== '' && (account.phone ?? '').includes(search.trim()));
}

// "Owes ₹9,500.00 of ₹10,000.00 · 45 days"
export function accountOwesText(account: CreditAccount): string {
  const limit = account.creditLimit > 0 ? ` of ${formatMoney(account.creditLimit)}` : '';
  return `Owes ${formatMoney(account.balance)}${limit}`;
}

export function overdueText(account: CreditAccount): string | null {
  return account.overdue ? ` · ${account.daysOutstanding ?? 0} days` : null;
}

export function duesLimitProblem(account: CreditAccount, amount: number | null): string | null {
  if (account.creditLimit <= 0 || amount === null) return null;
  if (toPaise(account.balance) + toPaise(amount) <= toPaise(account.creditLimit)) return null;
  return `This would pass ${account.name}'s limit of ${formatMoney(account.creditLimit)}. Take part of it in cash or card.`;
}

export function roomMatches(room: CheckedInRoom, search: string): boolean {
  return contains(room.roomNumber, search) || contains(room.guestName, search);
}

export function creditLeft(room: CheckedInRoom): number {
  return Math.max(0, toPaise(room.creditLimit) - toPaise(room.postedAmount)) / 100;
}

export function roomTitle(room: CheckedInRoom): string {
  return `${room.roomNumber} · ${room.guestName || 'Guest'}`;
}

export function roomCreditProblem(room: CheckedInRoom, amount: number | null): string | null {
  if (amount === null || atMost(amount, creditLeft(room))) return null;
  return `Only ${formatMoney(creditLeft(room))} of credit is left on room ${room.roomNumber}. Lower the amount or take another payment.`;
}

// The wallet pays at most what it holds and what the bill still owes.
export function walletCap(walletBalance: number, balance: number): number {
  return Math.min(walletBalance, balance);
}

export function walletPrefill(walletBalance: number, due: number): number {
  return Math.min(walletBalance, due);
}

export const OTP_MIN = 4;
export const OTP_MAX = 6;

export function walletReady(amount: number | null, walletBalance: number, balance: number, otp: string): amount is number {
  return amountValid(amount, balance) && atMost(amount, walletBalance) && /^\d+$/.test(otp) && otp.length >= OTP_MIN;
}
