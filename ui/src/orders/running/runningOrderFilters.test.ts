import { describe, expect, it } from 'vitest';
import { runningOrder } from './runningOrderFixture';
import { shownRunningOrders, type RunningFilter } from './runningOrderFilters';

const orders = [
  runningOrder({ id: 'table-kot', tableId: 't-5', tableCode: 'T5', status: 'KOT_FIRED', waiterName: 'Ravi Kumar' }),
  runningOrder({ id: 'table-billed', tableId: 't-7', tableCode: 'T7', status: 'BILLED', orderNumber: 2041 }),
  runningOrder({ id: 'takeaway-billed', orderType: 'TAKEAWAY', tokenNumber: 17, status: 'BILLED', customerName: 'Meera Nair' }),
  runningOrder({ id: 'room', orderType: 'ROOM_SERVICE', roomNumber: '305', status: 'PREPARING' }),
  runningOrder({
    id: 'swiggy',
    orderType: 'AGGREGATOR',
    aggregatorName: 'SWIGGY',
    aggregatorOrderId: 'SWG-88123456',
    customerPhone: '9876543210',
    acceptanceStatus: 'PENDING',
    status: 'DRAFT',
  }),
];

const ids = (filter: RunningFilter, search = '') => shownRunningOrders(orders, filter, search).map((order) => order.id);

describe('the quick filter', () => {
  it.each<[RunningFilter, string[]]>([
    ['ALL', ['table-kot', 'table-billed', 'takeaway-billed', 'room', 'swiggy']],
    ['TABLES', ['table-kot', 'table-billed']],
    ['TAKEAWAY_DELIVERY', ['takeaway-billed', 'room', 'swiggy']],
    // Only orders whose bill is printed and not paid.
    ['UNPAID', ['table-billed', 'takeaway-billed']],
  ])('%s shows %j', (filter, expected) => {
    expect(ids(filter)).toEqual(expected);
  });
});

describe('the search over every named field, in lower case and trimmed', () => {
  it.each([
    ['order number', '2041', ['table-billed']],
    ['table code, any case', 't5', ['table-kot']],
    ['room', '305', ['room']],
    ['token', '17', ['takeaway-billed']],
    ['customer name, any case', 'MEERA', ['takeaway-billed']],
    ['part of the phone', '43210', ['swiggy']],
    ['aggregator order id', 'swg-881', ['swiggy']],
    ['waiter', 'ravi', ['table-kot']],
    ['surrounding spaces', '  meera  ', ['takeaway-billed']],
    ['blank text finds every order', '   ', ['table-kot', 'table-billed', 'takeaway-billed', 'room', 'swiggy']],
    ['nothing', 'zzz', []],
  ])('%s: "%s"', (_, typed, expected) => {
    expect(ids('ALL', typed)).toEqual(expected);
  });

  it('searches within the chosen filter only', () => {
    expect(ids('TABLES', 'meera')).toEqual([]);
    expect(ids('UNPAID', '20')).toEqual(['table-billed']);
  });
});
