import { describe, expect, it } from 'vitest';
import type { CreditAccount } from '../../../cloud/api/billingRecords';
import type { CheckedInRoom } from '../../../cloud/api/service';
import {
  accountMatches,
  accountOwesText,
  amountProblem,
  amountValid,
  cardChargeHint,
  creditLeft,
  duesLimitProblem,
  overdueText,
  roomCreditProblem,
  roomMatches,
  takeText,
  walletCap,
  walletPrefill,
  walletReady,
} from './modeRules';

const account = (overrides: Partial<CreditAccount> = {}): CreditAccount => ({
  id: 'acc-1',
  name: 'Infosys Canteen',
  phone: '9845012345',
  balance: 9500,
  creditLimit: 10_000,
  overdue: false,
  daysOutstanding: null,
  ...overrides,
});

const room = (overrides: Partial<CheckedInRoom> = {}): CheckedInRoom => ({
  id: 'r-1',
  roomNumber: '204',
  guestName: 'Meera Nair',
  creditLimit: 5000,
  postedAmount: 4200,
  ...overrides,
});

describe('amounts within the balance', () => {
  it.each([
    { amount: 500, balance: 500, valid: true, problem: null, button: 'Take ₹500.00 and settle' },
    { amount: 200, balance: 500, valid: true, problem: null, button: 'Add ₹200.00' },
    { amount: 500.01, balance: 500, valid: false, problem: 'At most ₹500.00', button: 'Take ₹500.00 and settle' },
    { amount: 0, balance: 500, valid: false, problem: null, button: 'Add ₹0.00' },
    { amount: null, balance: 500, valid: false, problem: null, button: null },
  ])('$amount of $balance', ({ amount, balance, valid, problem, button }) => {
    expect(amountValid(amount, balance)).toBe(valid);
    expect(amountProblem(amount, balance)).toBe(problem);
    if (button) expect(takeText(amount!, balance)).toBe(button);
  });

  it.each([
    { amount: 900, tip: 100, hint: 'Charge ₹1,000.00 on the card machine' },
    { amount: 900, tip: 0, hint: null },
    { amount: 900, tip: null, hint: null },
    { amount: 0.1, tip: 0.2, hint: 'Charge ₹0.30 on the card machine' },
  ])('card $amount with tip $tip', ({ amount, tip, hint }) => {
    expect(cardChargeHint(amount, tip)).toBe(hint);
  });
});

describe('dues accounts', () => {
  it.each([
    { name: 'passes the limit', account: account(), amount: 600, refused: true },
    { name: 'reaches the limit exactly', account: account(), amount: 500, refused: false },
    { name: 'has no limit', account: account({ creditLimit: 0, balance: 90_000 }), amount: 60_000, refused: false },
    { name: 'passes it by a paisa', account: account({ balance: 9999.99 }), amount: 0.02, refused: true },
  ])('an account that $name', ({ account: acc, amount, refused }) => {
    const problem = duesLimitProblem(acc, amount);
    expect(problem).toBe(
      refused ? "This would pass Infosys Canteen's limit of ₹10,000.00. Take part of it in cash or card." : null,
    );
  });

  it.each([
    { search: 'infosys', found: true },
    { search: 'CANTEEN', found: true },
    { search: '98450', found: true },
    { search: 'wipro', found: false },
  ])('"$search" finds the account: $found', ({ search, found }) => {
    expect(accountMatches(account(), search)).toBe(found);
  });

  it('tells what the account owes, its limit and its overdue days', () => {
    expect(accountOwesText(account())).toBe('Owes ₹9,500.00 of ₹10,000.00');
    expect(accountOwesText(account({ creditLimit: 0 }))).toBe('Owes ₹9,500.00');
    expect(overdueText(account({ overdue: true, daysOutstanding: 45 }))).toBe(' · 45 days');
    expect(overdueText(account())).toBeNull();
  });
});

describe('room posting', () => {
  it.each([
    { name: 'within the credit left', room: room(), amount: 800, problem: null },
    {
      name: 'above the credit left',
      room: room(),
      amount: 800.5,
      problem: 'Only ₹800.00 of credit is left on room 204. Lower the amount or take another payment.',
    },
    {
      name: 'over its limit already',
      room: room({ postedAmount: 5200 }),
      amount: 1,
      problem: 'Only ₹0.00 of credit is left on room 204. Lower the amount or take another payment.',
    },
  ])('$name', ({ room: r, amount, problem }) => {
    expect(roomCreditProblem(r, amount)).toBe(problem);
  });

  it('never shows credit below 0, and finds rooms by number or guest', () => {
    expect(creditLeft(room({ postedAmount: 6000 }))).toBe(0);
    expect(roomMatches(room(), '20')).toBe(true);
    expect(roomMatches(room(), 'meera')).toBe(true);
    expect(roomMatches(room({ guestName: null }), 'meera')).toBe(false);
  });
});

describe('the loyalty wallet', () => {
  it.each([
    { wallet: 250, balance: 1001, due: 334, prefill: 250, cap: 250 },
    { wallet: 5000, balance: 1001, due: 334, prefill: 334, cap: 1001 },
    { wallet: 5000, balance: 400, due: 400, prefill: 400, cap: 400 },
    { wallet: 0, balance: 400, due: 400, prefill: 0, cap: 0 },
  ])('wallet $wallet on $due of $balance', ({ wallet, balance, due, prefill, cap }) => {
    expect(walletPrefill(wallet, due)).toBe(prefill);
    expect(walletCap(wallet, balance)).toBe(cap);
  });

  it.each([
    { amount: 250, wallet: 250, balance: 400, otp: '4821', ready: true },
    { amount: 250.01, wallet: 250, balance: 400, otp: '4821', ready: false },
    { amount: 401, wallet: 900, balance: 400, otp: '4821', ready: false },
    { amount: 250, wallet: 250, balance: 400, otp: '482', ready: false },
    { amount: 250, wallet: 250, balance: 400, otp: '482193', ready: true },
    { amount: 0, wallet: 250, balance: 400, otp: '4821', ready: false },
  ])('$amount from a wallet of $wallet on $balance with OTP $otp: $ready', ({ amount, wallet, balance, otp, ready }) => {
    expect(walletReady(amount, wallet, balance, otp)).toBe(ready);
  });
});
