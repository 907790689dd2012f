import { describe, expect, it } from 'vitest';
import type { FeatureFlag } from '../../cloud/records/featureFlags';
import { firstMode, offeredModes, type AcceptedModes } from './modesOffered';

interface Case {
  name: string;
  orderType?: string;
  roomNumber?: string | null;
  accepted?: AcceptedModes;
  permissions?: string[];
  features?: FeatureFlag[];
  offered: string[];
  first: string | null;
}

const everyday = ['CASH', 'UPI_DYNAMIC', 'CARD_EDC', 'CORPORATE_CREDIT', 'GIFT_VOUCHER'];

describe('the modes a bill offers and the one it starts on', () => {
  it.each<Case>([
    { name: 'a dine-in order', offered: everyday, first: 'CASH' },
    {
      name: 'an aggregator order',
      orderType: 'AGGREGATOR',
      offered: ['AGGREGATOR_PREPAID', ...everyday],
      first: 'AGGREGATOR_PREPAID',
    },
    {
      name: 'a room-service order with room posting allowed',
      orderType: 'ROOM_SERVICE',
      roomNumber: '204',
      features: ['HOTEL_PMS'],
      permissions: ['CAN_POST_TO_ROOM'],
      offered: ['CASH', 'UPI_DYNAMIC', 'CARD_EDC', 'ROOM_POST', 'CORPORATE_CREDIT', 'GIFT_VOUCHER'],
      first: 'ROOM_POST',
    },
    {
      name: 'a room order by someone who may not post to rooms',
      roomNumber: '204',
      features: ['HOTEL_PMS'],
      offered: everyday,
      first: 'CASH',
    },
    {
      name: 'room posting without a room on the order',
      features: ['HOTEL_PMS', 'CRM_LOYALTY'],
      permissions: ['CAN_POST_TO_ROOM'],
      offered: ['CASH', 'UPI_DYNAMIC', 'CARD_EDC', 'ROOM_POST', 'LOYALTY_WALLET', 'CORPORATE_CREDIT', 'GIFT_VOUCHER'],
      first: 'CASH',
    },
    {
      name: "the outlet's list leaves modes out",
      accepted: ['CARD_EDC', 'CASH', 'LOYALTY_WALLET'],
      offered: ['CASH', 'CARD_EDC'],
      first: 'CASH',
    },
    {
      name: 'the list as records, without cash',
      accepted: [{ mode: 'UPI_DYNAMIC' }, { mode: 'CARD_EDC' }],
      offered: ['UPI_DYNAMIC', 'CARD_EDC'],
      first: 'UPI_DYNAMIC',
    },
    { name: 'an empty list accepts all', accepted: [], offered: everyday, first: 'CASH' },
  ])('$name', ({ orderType = 'DINE_IN', roomNumber = null, accepted, permissions = [], features = [], offered, first }) => {
    const order = { orderType, roomNumber };
    const modes = offeredModes({
      order,
      accepted,
      hasPermission: (code) => permissions.includes(code),
      hasFeature: (flag) => features.includes(flag),
    });
    expect(modes).toEqual(offered);
    expect(firstMode(order, modes)).toBe(first);
  });
});
