import { describe, expect, it } from 'vitest';
import { confirmsByHand, eventConcernsBill, qrFailure, qrPicture, statusOutcome, typedUtr, upiRow } from './upiRules';
import { isUpiVpa, typedVpa, vpaError } from './upiVpa';

describe('UPI status rules', () => {
  it.each([
    { payload: { invoiceId: 'inv-1', orderId: 'o-1' }, concerns: true },
    { payload: { invoiceId: 'inv-2', orderId: 'o-1' }, concerns: false },
    { payload: { orderId: 'o-1' }, concerns: false },
    { payload: {}, concerns: false },
  ])('an event with $payload concerns bill inv-1: $concerns', ({ payload, concerns }) => {
    expect(eventConcernsBill(payload, 'inv-1')).toBe(concerns);
  });

  it.each([
    { status: 'SETTLED', balanceDue: 0, qrBalance: 651, outcome: 'paid' },
    { status: 'OPEN', balanceDue: 651, qrBalance: 651, outcome: 'waiting' },
    { status: 'OPEN', balanceDue: 400, qrBalance: 651, outcome: 'changed' },
    { status: 'OPEN', balanceDue: 0.1 + 0.2, qrBalance: 0.3, outcome: 'waiting' },
    { status: 'PARTIALLY_PAID', balanceDue: 351, qrBalance: 651, outcome: 'changed' },
    { status: 'VOIDED', balanceDue: 651, qrBalance: 651, outcome: 'waiting' },
  ])('$status with $balanceDue due on a QR for $qrBalance: $outcome', ({ status, balanceDue, qrBalance, outcome }) => {
    expect(statusOutcome({ status, balanceDue }, qrBalance)).toBe(outcome);
  });
});

describe('the restaurant’s UPI ID', () => {
  it.each([
    ['kesarrasoi@okhdfcbank', true, null],
    ['shop.name_1-x@ybl', true, null],
    ['ab@a', true, null],
    ['a@okaxis', false, 'It looks like name@bank'],
    ['shop@1bank', false, 'It looks like name@bank'],
    ['shop@ok-axis', false, 'It looks like name@bank'],
    ['shop@', false, 'It looks like name@bank'],
    ['shop@@okaxis', false, 'It looks like name@bank'],
    ['दुकान@okaxis', false, 'It looks like name@bank'],
    ['yourshop', false, null], // no "@" yet: still being typed
    ['', false, null],
  ])('%s: valid %s, error %s', (text, valid, error) => {
    expect(isUpiVpa(text)).toBe(valid);
    expect(vpaError(text)).toBe(error);
  });

  it('loses its spaces and stops at 100 characters', () => {
    expect(typedVpa(' kesar rasoi @ okhdfcbank ')).toBe('kesarrasoi@okhdfcbank');
    expect(typedVpa(`${'a'.repeat(95)}@okhdfcbank`)).toHaveLength(100);
  });
});

describe('the QR paths', () => {
  it.each([
    { provider: 'UPI_INTENT', byHand: true },
    { provider: 'STAND_IN', byHand: false },
    { provider: 'RAZORPAY_QR', byHand: false },
  ])('$provider is confirmed by hand: $byHand', ({ provider, byHand }) => {
    expect(confirmsByHand({ provider })).toBe(byHand);
  });

  it.each([
    { qr: { imageUrl: 'https://pay.example/qr.png', qrString: 'upi://pay?pa=a@b' }, picture: { imageUrl: 'https://pay.example/qr.png' } },
    { qr: { imageUrl: null, qrString: 'upi://pay?pa=a@b' }, picture: { qrString: 'upi://pay?pa=a@b' } },
    { qr: { imageUrl: '', qrString: 'upi://pay?pa=a@b' }, picture: { qrString: 'upi://pay?pa=a@b' } },
  ])('draws $picture', ({ qr, picture }) => {
    expect(qrPicture(qr)).toEqual(picture);
  });

  it.each([
    { amount: 651, utr: '412345678901', referenceNo: '412345678901' },
    { amount: 651, utr: '', referenceNo: null },
    { amount: 0.5, utr: '  ', referenceNo: null },
  ])('the UPI row of $amount with UTR "$utr"', ({ amount, utr, referenceNo }) => {
    expect(upiRow(amount, utr)).toEqual({ label: 'UPI', payment: { mode: 'UPI_DYNAMIC', amount, referenceNo } });
  });

  it('takes digits only in the UTR, at most 30', () => {
    expect(typedUtr('UTR 4123-4567 89')).toBe('41234567' + '89');
    expect(typedUtr('1'.repeat(40))).toHaveLength(30);
  });

  it.each([
    { hasVpa: false, mayManage: true, offers: 'add-upi-id' },
    { hasVpa: false, mayManage: false, offers: 'no-upi-id' },
    { hasVpa: true, mayManage: true, offers: 'error' },
    { hasVpa: true, mayManage: false, offers: 'error' },
  ])('a QR that failed with UPI ID $hasVpa, settings right $mayManage: $offers', ({ hasVpa, mayManage, offers }) => {
    expect(qrFailure(hasVpa, mayManage)).toBe(offers);
  });
});
