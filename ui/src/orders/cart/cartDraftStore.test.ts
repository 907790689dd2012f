import { afterEach, describe, expect, it, vi } from 'vitest';
import { DRAFT_MAX_IDLE_MS, orderDraftKey, tableDraftKey, tableDraftStart } from './cartDrafts';
import { CART_STORAGE_KEY, createCartDraftStore, UNREADABLE_CARTS_KEY } from './cartDraftStore';
import { plainDal, storageOver } from './cartFixtures';

function textStorage(initial: Record<string, string> = {}) {
  const texts = new Map(Object.entries(initial));
  return { storage: storageOver(texts), texts };
}

function clock(start: number) {
  let time = start;
  return { now: () => time, advance: (ms: number) => (time += ms) };
}

function ids() {
  let next = 0;
  return () => `id-${++next}`;
}

const dal = plainDal;

const TABLE = tableDraftKey('t-4');
const START = Date.UTC(2026, 2, 11, 8, 0);

afterEach(() => {
  vi.restoreAllMocks();
});

describe('the stored carts', () => {
  it('keep the drafts, and only them, under their key in version 1', () => {
    const { storage, texts } = textStorage();
    const store = createCartDraftStore({ storage, now: () => START, newId: ids() });
    store.getState().ensureDraft(TABLE, tableDraftStart({ id: 't-4', capacity: 4 }));
    store.getState().addLine(TABLE, dal);

    const stored = JSON.parse(texts.get(CART_STORAGE_KEY)!);
    expect(stored.version).toBe(1);
    expect(Object.keys(stored.state)).toEqual(['drafts']);
    expect(stored.state.drafts[TABLE]).toMatchObject({ newOrderId: 'id-1', tableId: 't-4', lines: [{ key: 'id-2' }] });
  });

  it('come back whole in a store made again from the stored text, as after a restart', () => {
    const { storage, texts } = textStorage();
    const time = clock(START);
    const first = createCartDraftStore({ storage, now: time.now, newId: ids() });
    first.getState().ensureDraft(TABLE, tableDraftStart({ id: 't-4', capacity: 4, waiterId: 'w-1' }));
    first.getState().addLine(TABLE, dal);
    first.getState().addLine(TABLE, { ...dal, notes: 'no onion' });
    first.getState().patchHeader(TABLE, { pax: 4, couponCode: 'fest10' });
    first.getState().setPendingSend(TABLE, { call: 'items', orderId: 'o-1', requestId: 'request-1', content: '{}', lineKeys: [] });

    time.advance(3 * DRAFT_MAX_IDLE_MS);
    const restarted = createCartDraftStore({ storage: textStorage(Object.fromEntries(texts)).storage, now: time.now });
    expect(restarted.getState().drafts).toEqual(first.getState().drafts);
    expect(restarted.getState().drafts[TABLE]).toMatchObject({ pax: 4, couponCode: 'FEST10', waiterId: 'w-1' });
    expect(restarted.getState().drafts[TABLE]!.lines).toHaveLength(2);
  });

  it('drop at start-up the empty drafts left for more than a day, and keep carts with lines', () => {
    const { storage, texts } = textStorage();
    const time = clock(START);
    const first = createCartDraftStore({ storage, now: time.now, newId: ids() });
    first.getState().ensureDraft('quick', { orderType: 'TAKEAWAY', pax: 1 });
    first.getState().ensureDraft(TABLE, { tableId: 't-4' });
    first.getState().addLine(TABLE, dal);
    time.advance(DRAFT_MAX_IDLE_MS / 2);
    first.getState().ensureDraft('room:204', { orderType: 'ROOM_SERVICE', roomNumber: '204' });

    time.advance(DRAFT_MAX_IDLE_MS / 2 + 1);
    const restarted = createCartDraftStore({ storage: textStorage(Object.fromEntries(texts)).storage, now: time.now });
    expect(Object.keys(restarted.getState().drafts).sort()).toEqual(['room:204', TABLE]);
  });

  it('set unreadable text aside before the first change overwrites it', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { storage, texts } = textStorage({ [CART_STORAGE_KEY]: '{"state":{"drafts":{"quick"' });
    const store = createCartDraftStore({ storage, now: () => START, newId: ids() });
    expect(store.getState().drafts).toEqual({});
    store.getState().ensureDraft('quick', { orderType: 'TAKEAWAY' });
    expect(texts.get(UNREADABLE_CARTS_KEY)).toBe('{"state":{"drafts":{"quick"');
    expect(error).toHaveBeenCalledWith(`[ui] stored carts unreadable, kept under ${UNREADABLE_CARTS_KEY}`);
  });

  it('start empty from drafts that are not a map', () => {
    const text = JSON.stringify({ state: { drafts: 'x' }, version: 1 });
    const store = createCartDraftStore({ storage: textStorage({ [CART_STORAGE_KEY]: text }).storage });
    expect(store.getState().drafts).toEqual({});
  });

  it('leave out an entry that is not a draft and keep the others', () => {
    const good = { newOrderId: 'o-1', lines: [], updatedAt: START, tableId: 't-1' };
    const text = JSON.stringify({ state: { drafts: { 'table:t-1': good, 'table:t-2': { lines: 'x' }, quick: null } }, version: 1 });
    const store = createCartDraftStore({ storage: textStorage({ [CART_STORAGE_KEY]: text }).storage, now: () => START });
    expect(store.getState().drafts).toEqual({ 'table:t-1': { ...good, pendingSend: null } });
  });
});

describe('changes of a cart', () => {
  it('date the draft, while the bookkeeping of a send leaves its age alone', () => {
    const time = clock(START);
    const store = createCartDraftStore({ storage: textStorage().storage, now: time.now, newId: ids() });
    store.getState().ensureDraft(TABLE, { tableId: 't-4' });
    time.advance(1000);
    store.getState().addLine(TABLE, dal);
    expect(store.getState().drafts[TABLE]!.updatedAt).toBe(START + 1000);
    time.advance(1000);
    store.getState().setPendingSend(TABLE, { call: 'items', orderId: 'o-1', requestId: 'request-1', content: '{}', lineKeys: [] });
    expect(store.getState().drafts[TABLE]!.updatedAt).toBe(START + 1000);
    store.getState().setOrderType(TABLE, 'TAKEAWAY');
    expect(store.getState().drafts[TABLE]!.updatedAt).toBe(START + 2000);
  });

  it('run each line change on the draft of its key', () => {
    const store = createCartDraftStore({ storage: textStorage().storage, now: () => START, newId: ids() });
    const cart = store.getState();
    cart.ensureDraft(TABLE, { tableId: 't-4' }); // id-1
    cart.addLine(TABLE, dal); // id-2
    cart.addLine(TABLE, { ...dal, menuItemId: 'dish-lassi' }); // id-3
    cart.addLine(TABLE, dal);
    cart.setQuantity(TABLE, 'id-3', 4, false);
    cart.markNoCharge(TABLE, ['id-3'], 'Staff meal');
    const lines = () => store.getState().drafts[TABLE]!.lines.map((line) => [line.key, line.quantity, line.isNc]);
    expect(lines()).toEqual([
      ['id-2', 2, false],
      ['id-3', 4, true],
    ]);
    cart.chargeAllAgain(TABLE);
    cart.replaceLine(TABLE, 'id-2', { ...dal, quantity: 3, notes: 'tadka' });
    cart.removeLines(TABLE, ['id-3']);
    expect(store.getState().drafts[TABLE]!.lines).toEqual([{ ...dal, key: 'id-2', quantity: 3, notes: 'tadka' }]);
  });

  it('leave a missing draft missing, and deleting one drops it from the stored text', () => {
    const { storage, texts } = textStorage();
    const store = createCartDraftStore({ storage, now: () => START, newId: ids() });
    store.getState().addLine('quick', dal);
    store.getState().patchHeader('quick', { pax: 3 });
    expect(store.getState().drafts).toEqual({});
    store.getState().ensureDraft('quick', { orderType: 'TAKEAWAY' });
    store.getState().deleteDraft('quick');
    expect(JSON.parse(texts.get(CART_STORAGE_KEY)!).state.drafts).toEqual({});
  });

  it("that ended as an order go on in the order's cart, until the screen starts the cart afresh", () => {
    const { storage, texts } = textStorage();
    const store = createCartDraftStore({ storage, now: () => START, newId: ids() });
    const cart = store.getState();
    const ORDER = orderDraftKey('o-7');
    cart.ensureDraft(TABLE, { tableId: 't-4' }); // id-1
    cart.addLine(TABLE, dal); // id-2, sent with the order
    cart.addLine(TABLE, { ...dal, menuItemId: 'dish-lassi' }); // id-3, added while it was on its way
    cart.endInto(TABLE, ORDER, [store.getState().drafts[TABLE]!.lines[1]!]);
    expect(store.getState().drafts[TABLE]).toBeUndefined();
    expect(store.getState().drafts[ORDER]!.lines.map((line) => line.menuItemId)).toEqual(['dish-lassi']);

    // A dish entered before the screen redrew under the order is not lost.
    cart.addLine(TABLE, { ...dal, menuItemId: 'dish-naan' });
    cart.patchHeader(TABLE, { pax: 3 });
    expect(store.getState().drafts[TABLE]).toBeUndefined();
    expect(store.getState().drafts[ORDER]).toMatchObject({ pax: 3 });
    expect(store.getState().drafts[ORDER]!.lines.map((line) => line.menuItemId)).toEqual(['dish-lassi', 'dish-naan']);
    expect(JSON.parse(texts.get(CART_STORAGE_KEY)!).state.drafts[ORDER].lines).toHaveLength(2);

    // A cart that ended with nothing left over still takes a late dish.
    const QUICK = 'quick';
    cart.ensureDraft(QUICK, { orderType: 'TAKEAWAY' });
    cart.endInto(QUICK, orderDraftKey('o-8'), []);
    expect(store.getState().drafts[orderDraftKey('o-8')]).toBeUndefined();
    cart.addLine(QUICK, dal);
    expect(store.getState().drafts[orderDraftKey('o-8')]!.lines).toHaveLength(1);

    // The table's next visit starts its own cart, and its dishes stay there.
    cart.ensureDraft(TABLE, { tableId: 't-4' });
    cart.addLine(TABLE, dal);
    expect(store.getState().drafts[TABLE]!.lines).toHaveLength(1);
    expect(store.getState().drafts[ORDER]!.lines).toHaveLength(2);
  });
});
