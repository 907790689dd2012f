// The count a KOT's toast gives after an answer was lost: only the lines this
// send added, never those the lost send had already brought to the kitchen.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { buildMenuIndex } from '../../cloud/outlet/menuIndex';
import { startHttpPeer, type HttpPeer } from '../../cloud/testing/httpPeer';
import { orderDraftKey, tableDraftKey } from '../cart/cartDrafts';
import { createCartDraftStore } from '../cart/cartDraftStore';
import { plainDal, storageOver } from '../cart/cartFixtures';
import type { CartSender } from '../cart/cartSender';
import { answerOrders, kitchenOrder, kitchenSender, loseAnswer, sentTo, type KitchenSide } from '../cart/kitchenPeer';
import { menuOutletData } from '../menu/menuTestOutlet';
import { sendScreenCart, type CartSendContext } from './cartSends';
import { kotSentText } from './useBillingActions';

const lassi = { ...plainDal, menuItemId: 'dish-lassi' };
const ORDER_KEY = orderDraftKey('o-1');
const TABLE_KEY = tableDraftKey('t-4');

let peer: HttpPeer;
let kitchen: KitchenSide;
let sender: CartSender;
let context: CartSendContext;

beforeEach(async () => {
  peer = await startHttpPeer();
  kitchen = { orders: new Map([['o-1', { items: [], kots: 0 }]]), dropNextAnswer: false };
  peer.handle(answerOrders(kitchen, new Map()));
  sender = kitchenSender(peer, createCartDraftStore({ storage: storageOver(new Map()) }));
  context = {
    sender,
    index: buildMenuIndex(menuOutletData()),
    hasPermission: () => true,
    loadOrder: async (orderId) => kitchenOrder(kitchen, orderId),
    applyExtras: async (order) => order,
  };
});
afterEach(() => peer.close());

const send = (key: string, orderId: string | null) =>
  sendScreenCart(context, key, orderId ? kitchenOrder(kitchen, orderId) : null, 'Table 4', () => {}, () => {});
const lines = (key: string) => sender.store.getState().drafts[key]?.lines ?? [];

describe('the KOT after a lost answer counts the lines it added', () => {
  it.each([
    { change: 'a dish added', then: () => sender.store.getState().addLine(ORDER_KEY, lassi), toast: 'KOT sent · 1 item', sent: [['dish-lassi']], kots: 2 },
    // The same send repeated: its answer, at last, counts its lines.
    { change: 'nothing changed', then: () => {}, toast: 'KOT sent · 2 items', sent: [['dish-dal', 'dish-roti']], kots: 1 },
    {
      change: 'a dish taken out',
      then: () => sender.store.getState().removeLines(ORDER_KEY, [lines(ORDER_KEY)[1]!.key]),
      // All of it went with the lost send: nothing to count.
      toast: 'KOT sent',
      sent: [],
      kots: 1,
    },
  ])('more items, then $change: "$toast"', async ({ then, toast, sent, kots }) => {
    sender.store.getState().ensureDraft(ORDER_KEY, {});
    sender.store.getState().addLine(ORDER_KEY, plainDal);
    sender.store.getState().addLine(ORDER_KEY, { ...plainDal, menuItemId: 'dish-roti' });
    const menuItems = new Map(lines(ORDER_KEY).map((line) => [line.key, line.menuItemId]));
    await loseAnswer(kitchen, () => send(ORDER_KEY, 'o-1'));
    then();
    const lost = sentTo(peer, '/orders/o-1/items').length;
    for (const line of lines(ORDER_KEY)) menuItems.set(line.key, line.menuItemId);

    const outcome = await send(ORDER_KEY, 'o-1');
    expect(outcome.kind === 'sent' && kotSentText(outcome)).toBe(toast);
    const again = sentTo(peer, '/orders/o-1/items').slice(lost) as { items: { id: string }[] }[];
    expect(again.map((body) => body.items.map((item) => menuItems.get(item.id)))).toEqual(sent);
    expect(lines(ORDER_KEY)).toEqual([]);
    expect(kitchen.orders.get('o-1')!.kots).toBe(kots);
  });

  it('a new order, then a dish added: the order made by the lost send takes the cart, and only the dish counts', async () => {
    const draft = sender.store.getState().ensureDraft(TABLE_KEY, { orderType: 'DINE_IN', tableId: 't-4' });
    sender.store.getState().addLine(TABLE_KEY, plainDal);
    await loseAnswer(kitchen, () => send(TABLE_KEY, null));
    sender.store.getState().addLine(TABLE_KEY, lassi);

    const outcome = await send(TABLE_KEY, null);
    expect(outcome).toMatchObject({ kind: 'sent', newOrder: true });
    expect(outcome.kind === 'sent' && kotSentText(outcome)).toBe('KOT sent · 1 item');
    expect(kitchen.orders.get(draft.newOrderId)).toMatchObject({ items: [expect.anything(), expect.anything()], kots: 2 });
    expect([lines(TABLE_KEY), lines(orderDraftKey(draft.newOrderId))]).toEqual([[], []]);
  });
});
