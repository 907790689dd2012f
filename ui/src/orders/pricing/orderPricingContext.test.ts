import { describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import { outletDataFixture } from '../../cloud/testing/outletFixture';
import { orderPricingContext } from './orderPricingContext';

const data = outletDataFixture('out-1', {
  outlet: { id: 'out-1', outletName: 'MG Road', version: 1, timezone: 'Asia/Kolkata' },
  zones: [
    { id: 'z-roof', defaultPriceChannel: 'ROOFTOP' },
    { id: 'z-hall', defaultPriceChannel: null },
  ],
  tables: [
    { id: 't-roof', tableCode: 'R1', zoneId: 'z-roof' },
    { id: 't-hall', tableCode: 'H1', zoneId: 'z-hall' },
  ],
});
const index = buildMenuIndex(data);
// 2025-03-10 is a Monday; 13:45:30 in Kolkata is 08:15:30 UTC.
const MONDAY_1345_IST = Date.parse('2025-03-10T08:15:30Z');

describe('the order pricing context', () => {
  it.each([
    { case: "the order's own channel", order: { orderType: 'DINE_IN', channel: 'SWIGGY', tableId: 't-roof' }, channel: 'SWIGGY', zoneId: 'z-roof' },
    { case: "the table zone's default channel", order: { orderType: 'DINE_IN', tableId: 't-roof' }, channel: 'ROOFTOP', zoneId: 'z-roof' },
    { case: 'a zone without one: the order type', order: { orderType: 'DINE_IN', tableId: 't-hall' }, channel: 'DINE_IN', zoneId: 'z-hall' },
    { case: 'no table: the order type', order: { orderType: 'DIRECT_DELIVERY' }, channel: 'DELIVERY', zoneId: null },
  ])('$case', ({ order, channel, zoneId }) => {
    const context = orderPricingContext(data, index, order, MONDAY_1345_IST);
    expect(context).toMatchObject({ channel, zoneId });
  });

  it("reads the outlet's clock to the minute", () => {
    expect(orderPricingContext(data, index, { orderType: 'TAKEAWAY' }, MONDAY_1345_IST).clock).toEqual({
      isoDayOfWeek: 1,
      minuteOfDay: 13 * 60 + 45,
    });
  });
});
