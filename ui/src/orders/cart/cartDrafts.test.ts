import { describe, expect, it } from 'vitest';
import type { CartDraft, CartLine } from '../../cloud/records/orderRecords';
import { newCartDraft } from '../../cloud/records/orderRules';
import {
  DRAFT_MAX_IDLE_MS,
  draftWithOrderType,
  ensureDraft,
  newOrderProblem,
  patchDraftHeader,
  pruneDrafts,
  quickDraftStart,
  tableDraftStart,
  type CartDrafts,
  type StoredCartDraft,
} from './cartDrafts';
import { plainDal } from './cartFixtures';

const NOW = Date.UTC(2026, 2, 11, 8, 0);

const line: CartLine = { ...plainDal, key: 'line-1' };

function stored(fields: Partial<StoredCartDraft> = {}): StoredCartDraft {
  return { ...newCartDraft({}, 'order-id', NOW), pendingSend: null, ...fields };
}

describe('starting a cart', () => {
  it.each([
    { capacity: 6, pax: 2 },
    { capacity: 1, pax: 1 },
  ])('a table for $capacity seats starts with $pax guests and its waiter', ({ capacity, pax }) => {
    expect(tableDraftStart({ id: 't-4', capacity, waiterId: 'w-1' })).toEqual({
      orderType: 'DINE_IN',
      tableId: 't-4',
      pax,
      waiterId: 'w-1',
    });
  });

  it.each([
    { enabled: [], orderType: 'TAKEAWAY' },
    { enabled: ['DINE_IN', 'TAKEAWAY'], orderType: 'TAKEAWAY' },
    { enabled: ['DINE_IN', 'DIRECT_DELIVERY'], orderType: 'DIRECT_DELIVERY' },
  ])('the quick screen with enabled types $enabled starts as $orderType', ({ enabled, orderType }) => {
    expect(quickDraftStart(enabled)).toEqual({ orderType, pax: 1 });
  });

  it('a missing draft takes the starting values and a new order id, empty', () => {
    const drafts = ensureDraft({}, 'table:t-4', { orderType: 'DINE_IN', tableId: 't-4', pax: 2 }, () => 'new-id', NOW);
    expect(drafts['table:t-4']).toMatchObject({ newOrderId: 'new-id', tableId: 't-4', lines: [], updatedAt: NOW, pendingSend: null });
  });

  it('an existing draft keeps its lines and order id and takes over only another table or room', () => {
    const drafts: CartDrafts = { quick: stored({ lines: [line], pax: 3, tableId: 't-1', updatedAt: NOW - 5000 }) };
    const unchanged = ensureDraft(drafts, 'quick', { orderType: 'TAKEAWAY', pax: 1, tableId: 't-1' }, () => 'other', NOW);
    expect(unchanged).toBe(drafts);
    const moved = ensureDraft(drafts, 'quick', { orderType: 'TAKEAWAY', pax: 1, tableId: 't-2', roomNumber: '204' }, () => 'other', NOW);
    expect(moved.quick).toMatchObject({ newOrderId: 'order-id', orderType: 'DINE_IN', pax: 3, tableId: 't-2', roomNumber: '204', lines: [line] });
  });
});

describe('pruning at start-up', () => {
  it.each([
    { lines: [], idle: DRAFT_MAX_IDLE_MS, kept: true },
    { lines: [], idle: DRAFT_MAX_IDLE_MS + 1, kept: false },
    { lines: [line], idle: 30 * DRAFT_MAX_IDLE_MS, kept: true },
    { lines: [], idle: 0, kept: true },
  ])('a draft with $lines.length lines idle for $idle ms is kept: $kept', ({ lines, idle, kept }) => {
    const drafts = pruneDrafts({ 'table:t-1': stored({ lines, updatedAt: NOW - idle }) }, NOW);
    expect('table:t-1' in drafts).toBe(kept);
  });
});

describe('the header of a cart', () => {
  const discount = { kind: 'FLAT' as const, value: 50, reason: 'Regular guest' };

  it.each<[string, Partial<CartDraft>, Parameters<typeof patchDraftHeader>[1], Partial<CartDraft>]>([
    ['a code clears the discount', { discount }, { couponCode: ' fest10 ' }, { couponCode: 'FEST10', discount: null }],
    ['a discount clears the code', { couponCode: 'FEST10' }, { discount }, { couponCode: null, discount }],
    ['an empty code clears the code and keeps the discount', { discount, couponCode: 'X' }, { couponCode: '  ' }, { couponCode: null, discount }],
    ['removing the discount keeps the code', { couponCode: 'FEST10' }, { discount: null }, { couponCode: 'FEST10', discount: null }],
    ['guests change alone', { couponCode: 'FEST10' }, { pax: 5 }, { pax: 5, couponCode: 'FEST10' }],
  ])('%s', (_case, start, patch, expected) => {
    expect(patchDraftHeader(stored(start), patch)).toMatchObject(expected);
  });

  it('another order type resets the service charge choice', () => {
    expect(draftWithOrderType(stored({ serviceChargeEnabled: false }), 'DIRECT_DELIVERY')).toMatchObject({
      orderType: 'DIRECT_DELIVERY',
      serviceChargeEnabled: null,
    });
  });
});

describe('checks of a new order', () => {
  const customer = { id: null, name: 'Asha', phone: '9876543210' };
  it.each<[Partial<CartDraft>, string | null]>([
    [{ orderType: 'DINE_IN' }, 'Choose a table for this dine-in order'],
    [{ orderType: 'DINE_IN', tableId: 't-1' }, null],
    [{ orderType: 'ROOM_SERVICE' }, 'Choose the room for this order'],
    [{ orderType: 'ROOM_SERVICE', roomNumber: '204' }, null],
    [{ orderType: 'DIRECT_DELIVERY', deliveryAddress: { line1: 'MG Road' } }, 'Add the customer’s phone number for delivery'],
    [{ orderType: 'DIRECT_DELIVERY', customer: { ...customer, phone: null } }, 'Add the customer’s phone number for delivery'],
    [{ orderType: 'DIRECT_DELIVERY', customer }, 'Add the delivery address'],
    [{ orderType: 'DIRECT_DELIVERY', customer, deliveryAddress: { line1: '   ' } }, 'Add the delivery address'],
    [{ orderType: 'DIRECT_DELIVERY', customer, deliveryAddress: { line1: 'MG Road' } }, null],
    [{ orderType: 'TAKEAWAY' }, null],
  ])('%o → %s', (fields, problem) => {
    expect(newOrderProblem(stored(fields))).toBe(problem);
  });
});
