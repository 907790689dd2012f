import { describe, expect, it } from 'vitest';
import { elapsedText, tileCorner, tileName } from './tileText';
import { liveOrder, table } from './floorFixture';

const seatedAt = '2025-03-10T12:00:00.000Z';
const at = (minutes: number, seconds = 0) => Date.parse(seatedAt) + minutes * 60_000 + seconds * 1000;

describe('time since seating', () => {
  it.each([
    [at(0), '0m'],
    [at(0, 59), '0m'],
    [at(59, 59), '59m'],
    [at(60), '1h 00m'],
    [at(65), '1h 05m'],
    [at(12 * 60 + 30), '12h 30m'],
    [at(-3), '0m'],
  ])('at %d ms it reads %s', (now, text) => {
    expect(elapsedText(seatedAt, now)).toBe(text);
  });

  it('reads 0m for a seating time it cannot read', () => {
    expect(elapsedText('soon', at(10))).toBe('0m');
  });
});

describe('the corner beside the amount', () => {
  it.each([
    ['unsent lines come first', table('T1', { status: 'RUNNING', liveOrder: liveOrder() }), 2, { kind: 'unsent', text: '2 unsent' }],
    ['unsent lines without an order', table('T1'), 1, { kind: 'unsent', text: '1 unsent' }],
    ['a running table names its waiter', table('T1', { status: 'RUNNING', liveOrder: liveOrder() }), 0, { kind: 'waiter', text: 'Ravi' }],
    ['a running table without a waiter wears its state', table('T1', { status: 'RUNNING', liveOrder: liveOrder({ waiterName: null }) }), 0, { kind: 'pill', text: 'Running' }],
    ['a billed table wears its state', table('T1', { status: 'BILLED', liveOrder: liveOrder({ status: 'BILLED' }) }), 0, { kind: 'pill', text: 'Billed' }],
    ['a free table says so quietly', table('T1'), 0, { kind: 'label', text: 'Vacant' }],
    ['a dirty table without an order', table('T1', { status: 'DIRTY' }), 0, { kind: 'pill', text: 'Paid · Clear' }],
  ])('%s', (_, tile, unsent, corner) => {
    expect(tileCorner(tile, unsent)).toEqual(corner);
  });
});

describe('the tile name for screen readers', () => {
  it.each([
    [table('T4'), 0, 'Table T4, Vacant, 4 seats'],
    [table('T4', { status: 'DELAYED' }), 0, 'Table T4, Vacant, 4 seats'],
    [table('T4', { status: 'FOOD_DELAYED', liveOrder: liveOrder({ grandTotal: 1234.5 }) }), 0, 'Table T4, Delayed, 3 guests, ₹1,235'],
    [table('T4', { status: 'SEATED' }), 3, 'Table T4, Seated, 4 seats, 3 items not sent'],
  ])('%#: %s', (tile, unsent, name) => {
    expect(tileName(tile, unsent)).toBe(name);
  });
});
