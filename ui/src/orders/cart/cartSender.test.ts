import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { sendError, startHttpPeer, type HttpPeer } from '../../cloud/testing/httpPeer';
import { orderDraftKey, tableDraftKey } from './cartDrafts';
import { createCartDraftStore, type CartDraftStore } from './cartDraftStore';
import type { CartSender } from './cartSender';
import { fireKot, sendCart } from './cartSender';
import { plainDal, storageOver } from './cartFixtures';
import { answerOrders, kitchenSender, loseAnswer, sentTo, type KitchenSide } from './kitchenPeer';

const dal = plainDal;

let peer: HttpPeer;
let kitchen: KitchenSide;
let texts: Map<string, string>;

function storeOverTexts(): CartDraftStore {
  return createCartDraftStore({ storage: storageOver(texts) });
}

const senderOf = (store: CartDraftStore) => kitchenSender(peer, store);

// A sender whose cart for `key` holds one dal.
function senderWithDal(key: string): CartSender {
  const sender = senderOf(storeOverTexts());
  sender.store.getState().ensureDraft(key, {});
  sender.store.getState().addLine(key, dal);
  return sender;
}

const loseAnswerOf = (send: () => Promise<unknown>) => loseAnswer(kitchen, send);
const sentBodies = (path: string) => sentTo(peer, path);

beforeEach(async () => {
  peer = await startHttpPeer();
  kitchen = { orders: new Map([['o-1', { items: [], kots: 0 }]]), dropNextAnswer: false };
  peer.handle(answerOrders(kitchen, new Map()));
  texts = new Map();
});
afterEach(() => peer.close());

const KEY = orderDraftKey('o-1');

describe('sending more items to an order', () => {
  it('retries a lost answer with the same request id and body, so the kitchen gets one KOT', async () => {
    const sender = senderWithDal(KEY);
    sender.store.getState().addLine(KEY, { ...dal, menuItemId: 'dish-roti', quantity: 4 });
    await loseAnswerOf(() => sendCart(sender, KEY, 'o-1'));
    expect(sender.store.getState().drafts[KEY]!.lines).toHaveLength(2);

    const result = await sendCart(sender, KEY, 'o-1', 'approval-1');
    expect(result).toMatchObject({ kind: 'sent', newOrder: false, order: { id: 'o-1' } });
    const [first, retry] = sentBodies('/orders/o-1/items');
    expect(first!.requestId).toMatch(/^[A-Za-z0-9_-]{8,64}$/);
    expect(retry).toEqual({ ...first, approvalToken: 'approval-1' });
    expect(kitchen.orders.get('o-1')).toEqual({ items: expect.any(Array), kots: 1 });
    expect(sender.store.getState().drafts[KEY]).toMatchObject({ lines: [], pendingSend: null });
  });

  it('keeps the request id across a restart of the counter', async () => {
    const before = senderWithDal(KEY);
    await loseAnswerOf(() => sendCart(before, KEY, 'o-1'));

    const after = senderOf(storeOverTexts());
    await sendCart(after, KEY, 'o-1');
    const [first, retry] = sentBodies('/orders/o-1/items');
    expect(retry!.requestId).toBe(first!.requestId);
    expect(kitchen.orders.get('o-1')!.kots).toBe(1);
  });

  it('sends a changed cart under a new request id, and the kitchen gets only the new dish', async () => {
    const sender = senderWithDal(KEY);
    await loseAnswerOf(() => sendCart(sender, KEY, 'o-1'));

    sender.store.getState().addLine(KEY, { ...dal, menuItemId: 'dish-lassi' });
    await sendCart(sender, KEY, 'o-1');
    const [first, changed] = sentBodies('/orders/o-1/items');
    expect(changed!.requestId).not.toBe(first!.requestId);
    expect((changed!.items as unknown[]).length).toBe(2);
    expect(kitchen.orders.get('o-1')).toMatchObject({ kots: 2 });
    expect(kitchen.orders.get('o-1')!.items).toHaveLength(2);
  });

  it('adds a further portion of a dish in a send without answer as a line of its own', async () => {
    const sender = senderWithDal(KEY);
    await loseAnswerOf(() => sendCart(sender, KEY, 'o-1'));
    sender.store.getState().addLine(KEY, dal);
    expect(sender.store.getState().drafts[KEY]!.lines.map((line) => line.quantity)).toEqual([1, 1]);

    await sendCart(sender, KEY, 'o-1');
    expect(kitchen.orders.get('o-1')!.items.map((item) => item.quantity)).toEqual([1, 1]);
    expect(sender.store.getState().drafts[KEY]).toMatchObject({ lines: [], pendingSend: null });
    sender.store.getState().addLine(KEY, dal);
    sender.store.getState().addLine(KEY, dal);
    expect(sender.store.getState().drafts[KEY]!.lines.map((line) => line.quantity)).toEqual([2]);
  });

  it('drops the request id once the service answered, a refusal included', async () => {
    const sender = senderWithDal(KEY);
    peer.handle((_request, response) => sendError(response, 422, 'VALIDATION_FAILED', 'Dal is out of stock.'));
    await expect(sendCart(sender, KEY, 'o-1')).rejects.toMatchObject({ code: 'VALIDATION_FAILED' });
    expect(sender.store.getState().drafts[KEY]).toMatchObject({ lines: [{ menuItemId: 'dish-dal' }], pendingSend: null });

    peer.handle(answerOrders(kitchen, new Map()));
    await sendCart(sender, KEY, 'o-1');
    const [refused, next] = sentBodies('/orders/o-1/items');
    expect(next!.requestId).not.toBe(refused!.requestId);
  });

  it('leaves in the cart the lines added while the send was on its way', async () => {
    const sender = senderWithDal(KEY);
    const sending = sendCart(sender, KEY, 'o-1');
    sender.store.getState().addLine(KEY, { ...dal, menuItemId: 'dish-lassi' });
    await sending;
    expect(sender.store.getState().drafts[KEY]!.lines.map((line) => line.menuItemId)).toEqual(['dish-lassi']);
  });
});

describe('the first send of a new order', () => {
  const TABLE = tableDraftKey('t-4');

  it('repeats the draft’s order id after a lost answer, makes one order and then drops the draft', async () => {
    const sender = senderOf(storeOverTexts());
    const draft = sender.store.getState().ensureDraft(TABLE, { orderType: 'DINE_IN', tableId: 't-4', pax: 2 });
    sender.store.getState().addLine(TABLE, dal);
    await loseAnswerOf(() => sendCart(sender, TABLE, null));
    expect(sender.store.getState().drafts[TABLE]!.pendingSend).toMatchObject({ call: 'order', requestId: draft.newOrderId });

    const result = await sendCart(sender, TABLE, null);
    expect(result).toMatchObject({ kind: 'sent', newOrder: true, order: { id: draft.newOrderId } });
    const [first, retry] = sentBodies('/orders');
    expect(retry).toEqual(first);
    expect(first).toMatchObject({ id: draft.newOrderId, tableId: 't-4', deliveryAddress: null, fireKot: true });
    expect(kitchen.orders.get(draft.newOrderId)!.kots).toBe(1);
    expect(sender.store.getState().drafts[TABLE]).toBeUndefined();
  });

  it('moves a dish added while the new order was on its way to the order’s own cart', async () => {
    const sender = senderOf(storeOverTexts());
    const draft = sender.store.getState().ensureDraft(TABLE, { orderType: 'DINE_IN', tableId: 't-4' });
    sender.store.getState().addLine(TABLE, dal);
    const sending = sendCart(sender, TABLE, null);
    sender.store.getState().addLine(TABLE, { ...dal, notes: 'no onion' });
    await sending;
    expect(sender.store.getState().drafts[TABLE]).toBeUndefined();
    expect(sender.store.getState().drafts[orderDraftKey(draft.newOrderId)]!.lines).toMatchObject([
      { menuItemId: 'dish-dal', notes: 'no onion', quantity: 1 },
    ]);
  });

  it.each([
    { start: { orderType: 'DINE_IN' as const }, result: { kind: 'refused', message: 'Choose a table for this dine-in order' }, lines: 1 },
    { start: { orderType: 'TAKEAWAY' as const }, result: { kind: 'empty' }, lines: 0 },
  ])('sends nothing for $result.kind', async ({ start, result, lines }) => {
    const sender = senderOf(storeOverTexts());
    sender.store.getState().ensureDraft('quick', start);
    if (lines) sender.store.getState().addLine('quick', dal);
    expect(await sendCart(sender, 'quick', null)).toEqual(result);
    expect(peer.requests).toHaveLength(0);
  });
});

describe('a KOT of items already on the order', () => {
  it('retries a lost answer with the same request id, and a KOT of other items gets a new one', async () => {
    const sender = senderOf(storeOverTexts());
    sender.store.getState().ensureDraft(KEY, {});
    await loseAnswerOf(() => fireKot(sender, KEY, 'o-1', ['i-2', 'i-1']));
    await fireKot(sender, KEY, 'o-1', ['i-1', 'i-2']);
    await fireKot(sender, KEY, 'o-1', ['i-3'], 2);

    const [first, retry, held] = sentBodies('/orders/o-1/kots');
    expect(retry).toEqual(first);
    expect(Object.keys(first!)).toEqual(['requestId']);
    expect(held!.courseNumber).toBe(2);
    expect(held!.requestId).not.toBe(first!.requestId);
    expect(kitchen.orders.get('o-1')!.kots).toBe(2);
  });
});
