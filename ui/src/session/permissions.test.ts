import { describe, expect, it } from 'vitest';
import { sessionHasFeature, sessionHasPermission, staffSessionFrom } from './staffSession';

const answer = (isOwner: boolean) =>
  staffSessionFrom({
    accessToken: 'at',
    user: { id: 'u', name: 'Asha', isOwner },
    tenant: { featureFlags: { BUFFET_MODE: true, HOTEL_PMS: false } },
    permissions: ['CAN_SETTLE_BILL'],
  });

describe('permission and feature checks', () => {
  it.each([
    { who: 'nobody signed in', session: null, code: 'CAN_SETTLE_BILL', allowed: false },
    { who: 'a cashier with the code', session: answer(false), code: 'CAN_SETTLE_BILL', allowed: true },
    { who: 'a cashier without it', session: answer(false), code: 'CAN_VOID_BILL', allowed: false },
    { who: 'the owner', session: answer(true), code: 'CAN_VOID_BILL', allowed: true },
  ])('$code for $who: $allowed', ({ session, code, allowed }) => {
    expect(sessionHasPermission(session, code)).toBe(allowed);
  });

  it.each([
    ['BUFFET_MODE', true],
    ['HOTEL_PMS', false],
    ['SEAT_BILLING', false], // missing means off
  ] as const)('%s is %s', (flag, on) => {
    expect(sessionHasFeature(answer(false), flag)).toBe(on);
    expect(sessionHasFeature(null, flag)).toBe(false);
  });
});
