import { describe, expect, it } from 'vitest';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { CartLine } from '../../cloud/records/orderRecords';
import { cutNote, dishLineFields, openPriceStart, parsePrice, parseQuantity, quantityError, type DishChoices } from './dishLineForm';

describe('typed quantity and price', () => {
  it.each([
    { text: '0.275', quantity: 0.275, error: null },
    { text: ' 1.5 ', quantity: 1.5, error: null },
    { text: '.5', quantity: 0.5, error: null },
    { text: '0.2755', quantity: 0.276, error: null }, // three decimals, the half upwards
    { text: '999', quantity: 999, error: null },
    { text: '0', quantity: 0, error: 'Enter a quantity above 0' },
    { text: '0.0004', quantity: 0, error: 'Enter a quantity above 0' },
    { text: '', quantity: null, error: 'Enter a quantity above 0' },
    { text: '-1', quantity: null, error: 'Enter a quantity above 0' },
    { text: '1e3', quantity: null, error: 'Enter a quantity above 0' },
    { text: '1000', quantity: 1000, error: 'Enter a quantity of 999 or less' },
  ])('quantity "$text"', ({ text, quantity, error }) => {
    expect(parseQuantity(text)).toBe(quantity);
    expect(quantityError(parseQuantity(text))).toBe(error);
  });

  it.each([
    { text: '', price: null },
    { text: '  ', price: null },
    { text: '0', price: 0 },
    { text: '149.5', price: 149.5 },
    { text: '10.005', price: 10.01 },
    { text: '-5', price: null },
    { text: 'abc', price: null },
  ])('price "$text"', ({ text, price }) => {
    expect(parsePrice(text)).toBe(price);
  });

  it.each([
    { basePrice: 250, openPrice: undefined, start: '250' },
    { basePrice: 0, openPrice: undefined, start: '' },
    { basePrice: 250, openPrice: 0, start: '0' }, // the line's own price, even 0
    { basePrice: 250, openPrice: 99.5, start: '99.5' },
  ])('open price starts at "$start"', ({ basePrice, openPrice, start }) => {
    const line = openPrice === undefined ? null : ({ openPrice } as CartLine);
    expect(openPriceStart({ id: 'd', basePrice, isOpenPrice: true }, line)).toBe(start);
  });
});

describe('cutNote', () => {
  it('counts characters, not code units', () => {
    const devanagari = 'कम तेल, प्याज़ नहीं'; // combining marks are characters of their own
    expect(cutNote(devanagari)).toBe(devanagari);
    const emoji = '🌶'.repeat(150);
    expect(Array.from(cutNote(emoji))).toHaveLength(140);
    expect(cutNote('a'.repeat(141))).toBe('a'.repeat(140));
  });
});

describe('dishLineFields', () => {
  const choices: DishChoices = {
    variantId: 'full',
    modifierIds: ['mild'],
    quantity: 2,
    seat: 0,
    courseNumber: 2,
    hold: true,
    note: '  less oil  ',
    openPrice: 120,
  };
  const dish: OutletMenuItem = { id: 'biryani', basePrice: 200 };

  it('a new line: no seat for 0, the note trimmed, no open price for a priced dish, charged', () => {
    expect(dishLineFields(dish, choices, null)).toEqual({
      menuItemId: 'biryani',
      variantId: 'full',
      modifierIds: ['mild'],
      quantity: 2,
      seatNumber: null,
      courseNumber: 2,
      hold: true,
      notes: 'less oil',
      openPrice: null,
      isNc: false,
      ncReason: null,
    });
  });

  it("a changed line keeps its no-charge; an open-price dish carries its price; a blank note is none", () => {
    const line = { isNc: true, ncReason: 'Staff meal' } as CartLine;
    const fields = dishLineFields({ ...dish, isOpenPrice: true }, { ...choices, seat: 3, note: '   ' }, line);
    expect(fields).toMatchObject({ seatNumber: 3, notes: null, openPrice: 120, isNc: true, ncReason: 'Staff meal' });
  });
});
