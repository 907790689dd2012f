import { describe, expect, it } from 'vitest';
import type { Order } from '../../cloud/records/orderRecords';
import { orderDraftKey, tableDraftKey } from './cartDrafts';
import { plainDal, storageOver } from './cartFixtures';
import { takeSentLines } from './cartAdoption';
import { createCartDraftStore } from './cartDraftStore';
import { plainCartLine } from './cartLines';

const TABLE = tableDraftKey('t-4');
const naan = plainCartLine('dish-naan', 2);

// A table cart of dal (line-1) and naan (line-2) making the order "made".
function tableCart() {
  let next = 0;
  const ids = ['made', 'line-1', 'line-2'];
  const store = createCartDraftStore({ storage: storageOver(new Map()), newId: () => ids[next++] ?? `id-${next}` });
  store.getState().ensureDraft(TABLE, { tableId: 't-4' });
  store.getState().addLine(TABLE, plainDal);
  store.getState().addLine(TABLE, naan);
  return store;
}

const orderHolding = (id: string, itemIds: string[]) =>
  ({ id, items: itemIds.map((itemId) => ({ id: itemId })) }) as unknown as Order;
const dishesOf = (store: ReturnType<typeof tableCart>, key: string) =>
  store.getState().drafts[key]?.lines.map((line) => line.menuItemId) ?? null;

describe('the cart under an order that already holds some of its lines', () => {
  it.each([
    {
      name: 'the order this cart was making: the cart ends, its unsent lines go to the order',
      order: orderHolding('made', ['line-1']),
      adopted: true,
      table: null,
      ofOrder: ['dish-naan'],
    },
    {
      name: 'the order this cart was making, with every line: nothing is left to send',
      order: orderHolding('made', ['line-1', 'line-2']),
      adopted: true,
      table: null,
      ofOrder: null,
    },
    {
      name: 'another order with one of its lines: that line leaves the cart',
      order: orderHolding('other', ['it-9', 'line-2']),
      adopted: false,
      table: ['dish-dal'],
      ofOrder: null,
    },
    {
      name: "another terminal's order: the cart stays whole",
      order: orderHolding('other', ['it-9']),
      adopted: false,
      table: ['dish-dal', 'dish-naan'],
      ofOrder: null,
    },
  ])('$name', ({ order, adopted, table, ofOrder }) => {
    const store = tableCart();
    expect(takeSentLines(store, TABLE, order)).toBe(adopted);
    expect(dishesOf(store, TABLE)).toEqual(table);
    expect(dishesOf(store, orderDraftKey(order.id))).toEqual(ofOrder);
  });

  it("leaves an order's own cart under that order, taking out only what was sent", () => {
    const store = tableCart();
    const key = orderDraftKey('made');
    store.getState().ensureDraft(key, {});
    store.getState().addLine(key, naan);
    const [line] = store.getState().drafts[key]!.lines;
    expect(takeSentLines(store, key, orderHolding('made', [line!.key]))).toBe(false);
    expect(dishesOf(store, key)).toEqual([]);
  });
});
