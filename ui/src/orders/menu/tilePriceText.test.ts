import { describe, expect, it } from 'vitest';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import type { PricingContext } from '../../money/moneyRecords';
import { TilePrices, tileAccessibleName, tilePriceText } from './tilePriceText';

const dish: OutletMenuItem = { id: 'd1', name: 'Paneer Tikka', basePrice: 220 };

describe('tilePriceText', () => {
  it.each([
    { price: { price: 220, original: 220, from: false }, text: { price: '₹220', struck: null } },
    { price: { price: 99.5, original: 99.5, from: false }, text: { price: '₹99.50', struck: null } },
    { price: { price: 120, original: 120, from: true }, text: { price: 'from ₹120', struck: null } },
    { price: { price: 89.96, original: 99.95, from: false }, text: { price: '₹89.96', struck: '₹99.95' } },
    { price: { price: 1800, original: 2000, from: true }, text: { price: 'from ₹1,800', struck: '₹2,000' } },
  ])('$price.price (was $price.original, from $price.from)', ({ price, text }) => {
    expect(tilePriceText(dish, price)).toEqual(text);
    expect(tileAccessibleName(dish, text)).toBe(`Paneer Tikka, ${text.price}`);
  });

  it('an open-price dish shows no price', () => {
    const open = { ...dish, isOpenPrice: true };
    const text = tilePriceText(open, { price: 220, original: 220, from: false });
    expect(text).toEqual({ price: 'Open price', struck: null });
    expect(tileAccessibleName(open, text)).toBe('Paneer Tikka, open price');
  });
});

describe('TilePrices', () => {
  const context: PricingContext = {
    channel: 'TAKEAWAY',
    zoneId: null,
    clock: { isoDayOfWeek: 5, minuteOfDay: 12 * 60 },
    channelPrices: [
      { menuItemId: 'd1', channel: 'TAKEAWAY', price: 200 },
      { menuItemId: 'd2', channel: 'TAKEAWAY', price: 10 },
      { menuItemId: 'd3', channel: 'TAKEAWAY', variantId: 'd3-full', price: 150 },
    ],
    schedules: [],
  };

  it("prices each dish with its own channel prices only", () => {
    const prices = new TilePrices(context);
    expect(prices.of(dish)).toEqual({ price: 200, original: 200, from: false });
    expect(prices.of({ id: 'd9', name: 'Lassi', basePrice: 60 })).toEqual({ price: 60, original: 60, from: false });
    const varied: OutletMenuItem = {
      id: 'd3',
      name: 'Biryani',
      basePrice: 180,
      variants: [
        { id: 'd3-half', name: 'Half', priceOverride: 120, isActive: true, sortOrder: 1 },
        { id: 'd3-full', name: 'Full', priceOverride: 240, isActive: true, sortOrder: 2 },
        { id: 'd3-family', name: 'Family', priceOverride: 90, isActive: false, sortOrder: 3 },
      ],
    };
    expect(prices.of(varied)).toEqual({ price: 120, original: 120, from: true });
    // One active size: its own price, without "from ".
    const single = { ...varied, id: 'd4', variants: varied.variants!.map((v) => ({ ...v, isActive: v.id === 'd3-full' })) };
    expect(tilePriceText(single, prices.of(single))).toEqual({ price: '₹240', struck: null });
    expect(prices.of({ ...dish, id: 'd2', isOpenPrice: true })).toBeNull();
  });
});
