import { describe, expect, it } from 'vitest';
import { orderItem } from '../settleFixture';
import {
  billRequest,
  billSplit,
  groupSumsText,
  perPersonText,
  splitOptions,
  splitReady,
  startingPeople,
  startingSplit,
} from './splitRules';

const dosa = orderItem({ id: 'dosa', lineTotal: 120 });
const beer = orderItem({ id: 'beer', itemNameSnapshot: 'Beer', lineTotal: 300, isLiquor: true });
const seated = orderItem({ id: 'seated', seatNumber: 2, lineTotal: 80 });

describe('the split choice', () => {
  it.each([
    { name: 'one dish', items: [dosa], seats: false, allowed: ['FULL', 'EQUAL'] },
    { name: 'food and liquor', items: [dosa, beer], seats: false, allowed: ['FULL', 'EQUAL', 'BY_ITEMS', 'FOOD_LIQUOR'] },
    { name: 'two liquor items', items: [beer, { ...beer, id: 'beer-2' }], seats: false, allowed: ['FULL', 'EQUAL', 'BY_ITEMS'] },
    { name: 'seats with seat billing', items: [dosa, seated], seats: true, allowed: ['FULL', 'EQUAL', 'BY_SEAT', 'BY_ITEMS'] },
    { name: 'seats without seat billing', items: [dosa, seated], seats: false, allowed: ['FULL', 'EQUAL', 'BY_ITEMS'] },
  ])('$name allows $allowed', ({ items, seats, allowed }) => {
    const options = splitOptions(items, seats);
    expect(options.map((option) => option.mode)).toEqual(['FULL', 'EQUAL', 'BY_SEAT', 'BY_ITEMS', 'FOOD_LIQUOR']);
    expect(options.filter((option) => option.allowed).map((option) => option.mode)).toEqual(allowed);
  });

  it('says why a way is not open', () => {
    const hints = Object.fromEntries(splitOptions([dosa], true).map((option) => [option.mode, option.hint]));
    expect(hints).toEqual({
      FULL: 'One bill for the whole order',
      EQUAL: 'One bill, shared equally',
      BY_SEAT: 'No seats were set on this order',
      BY_ITEMS: 'Choose who pays for what',
      FOOD_LIQUOR: 'Needs both food and liquor',
    });
    const open = Object.fromEntries(splitOptions([dosa, beer, seated], true).map((option) => [option.mode, option.hint]));
    expect(open).toMatchObject({ BY_SEAT: 'One bill per seat', FOOD_LIQUOR: 'Separate GST and liquor VAT bills' });
  });

  it.each([
    { focusSplit: false, items: [dosa, beer], start: 'FULL' },
    { focusSplit: true, items: [dosa, beer], start: 'BY_ITEMS' },
    { focusSplit: true, items: [dosa], start: 'FULL' },
  ])('opened for splitting $focusSplit with $items.length items starts on $start', ({ focusSplit, items, start }) => {
    expect(startingSplit(splitOptions(items, false), focusSplit)).toBe(start);
  });

  it.each([
    { pax: null, people: 2 },
    { pax: 1, people: 2 },
    { pax: 6, people: 6 },
    { pax: 80, people: 50 },
  ])('guests $pax start the stepper at $people', ({ pax, people }) => {
    expect(startingPeople(pax)).toBe(people);
  });

  it('an equal split says about what each pays', () => {
    expect(perPersonText(1001, 3)).toBe('people pay about ₹333.67 each');
  });

  it('by items sends the groups that hold items, and needs two of them', () => {
    const items = [dosa, beer, seated];
    expect(billSplit('BY_ITEMS', 2, items, {})).toEqual({ mode: 'BY_ITEMS', groups: [{ label: 'Group A', itemIds: ['dosa', 'beer', 'seated'] }] });
    expect(splitReady(billSplit('BY_ITEMS', 2, items, {}))).toBe(false);
    const split = billSplit('BY_ITEMS', 2, items, { beer: 'C' });
    expect(split.groups).toEqual([
      { label: 'Group A', itemIds: ['dosa', 'seated'] },
      { label: 'Group C', itemIds: ['beer'] },
    ]);
    expect(splitReady(split)).toBe(true);
    expect(groupSumsText(items, { beer: 'C' })).toBe('Group A: ₹200.00 · Group C: ₹300.00 (before tax)');
  });

  it.each([
    { mode: 'EQUAL' as const, split: { mode: 'EQUAL', equalParts: 4 } },
    { mode: 'FOOD_LIQUOR' as const, split: { mode: 'FOOD_LIQUOR' } },
  ])('$mode sends $split', ({ mode, split }) => {
    expect(billSplit(mode, 4, [dosa, beer], {})).toEqual(split);
  });

  it.each([
    { gstin: ' 29abcde1234f1z5 ', printMode: 'AGENT', body: { customerGstin: '29ABCDE1234F1Z5', print: true } },
    { gstin: '   ', printMode: 'BROWSER', body: { customerGstin: null, print: false } },
    { gstin: '', printMode: null, body: { customerGstin: null, print: false } },
  ])('GSTIN "$gstin" in $printMode print mode', ({ gstin, printMode, body }) => {
    expect(billRequest({ mode: 'FULL' }, gstin, printMode)).toEqual({ split: { mode: 'FULL' }, ...body });
  });
});
