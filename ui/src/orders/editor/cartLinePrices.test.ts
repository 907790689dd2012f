import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import { outletDataFixture } from '../../cloud/testing/outletFixture';
import type { PricingContext } from '../../money/moneyRecords';
import { plainCartLine } from '../cart/cartLines';
import { CartLinePrices } from './cartLinePrices';

const data = outletDataFixture('out-1', {
  items: [
    { id: 'dosa', name: 'Dosa', categoryId: 'tiffin', basePrice: 80 },
    { id: 'vada', name: 'Vada', categoryId: 'tiffin', basePrice: 50 },
  ],
});
const index = buildMenuIndex(data);
const context: PricingContext = {
  channel: 'DINE_IN',
  zoneId: null,
  clock: { isoDayOfWeek: 1, minuteOfDay: 13 * 60 },
  channelPrices: [
    { menuItemId: 'vada', channel: 'DINE_IN', price: 60 },
    { menuItemId: 'dosa', channel: 'TAKEAWAY', price: 70 },
  ],
  schedules: [],
};
const line = (menuItemId: string, quantity: number) => ({ ...plainCartLine(menuItemId, quantity), key: `${menuItemId}-${quantity}` });

describe('the cart lines priced', () => {
  it.each([
    ['a dish at its base price', line('dosa', 2), 160],
    ["a dish at its own channel's price", line('vada', 3), 180],
    ['a dish taken off the menu', line('idli', 1), 0],
  ])('%s', (_case, cartLine, amount) => {
    expect(new CartLinePrices(context, index).of(cartLine).amount).toBe(amount);
  });

  it('keeps a line as it was priced, and prices a changed line anew', () => {
    const prices = new CartLinePrices(context, index);
    const first = line('dosa', 1);
    expect(prices.of(first)).toBe(prices.of(first));
    expect(prices.of({ ...first, quantity: 4 }).amount).toBe(320);
  });
});
