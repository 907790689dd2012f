// The cart drafts of every order screen, kept in the webview's local storage
// so that an unsent cart outlives a reload, a crash or closing the counter.
// The stored text holds only the map of drafts; loading it drops the empty
// drafts nobody touched for a day.
import { useStore } from 'zustand';
import { persist, type PersistStorage, type StateStorage, type StorageValue } from 'zustand/middleware';
import { createStore, type StoreApi } from 'zustand/vanilla';
import type { OrderType } from '../../cloud/records/orderEnums';
import type { CartLine } from '../../cloud/records/orderRecords';
import type { CartDraftStart } from '../../cloud/records/orderRules';
import { newTimeOrderedId } from '../../time/timeOrderedId';
import {
  draftWithOrderType,
  ensureDraft,
  patchDraftHeader,
  pruneDrafts,
  type CartDrafts,
  type DraftHeaderPatch,
  type StoredCartDraft,
} from './cartDrafts';
import {
  addCartLine,
  chargeAllCartLines,
  markCartLinesNoCharge,
  removeCartLines,
  replaceCartLine,
  setCartLineQuantity,
  type NewCartLine,
} from './cartLines';
import type { PendingSend } from './sendIdentity';

export const CART_STORAGE_KEY = 'pantrova-pos-carts';
export const CART_STORAGE_VERSION = 1;
// Where stored text that cannot be read is put aside before a new cart overwrites it.
export const UNREADABLE_CARTS_KEY = `${CART_STORAGE_KEY}-unreadable`;

export interface CartDraftsState {
  drafts: CartDrafts;
  ensureDraft(key: string, start: CartDraftStart): StoredCartDraft;
  addLine(key: string, line: NewCartLine): void;
  setQuantity(key: string, lineKey: string, quantity: number, weighed: boolean): void;
  replaceLine(key: string, lineKey: string, line: NewCartLine): void;
  removeLines(key: string, lineKeys: Iterable<string>): void;
  markNoCharge(key: string, lineKeys: Iterable<string>, reason: string): void;
  chargeAllAgain(key: string): void;
  patchHeader(key: string, patch: DraftHeaderPatch): void;
  setOrderType(key: string, orderType: OrderType): void;
  setPendingSend(key: string, pending: PendingSend | null): void;
  deleteDraft(key: string): void;
  // The cart became an order: it ends, and `lines` (those not sent with it)
  // go on in the order's cart. A change still aimed at the ended cart (a key
  // pressed before the screen redrew under the order) goes there too.
  endInto(key: string, orderKey: string, lines: readonly CartLine[]): void;
}

export type CartDraftStore = StoreApi<CartDraftsState>;

export interface CartDraftStoreOptions {
  storage: StateStorage;
  now?: () => number; // the local clock: drafts age by it
  newId?: () => string;
}

type StoredCarts = Pick<CartDraftsState, 'drafts'>;

function isDraft(value: unknown): value is StoredCartDraft {
  const draft = value as Partial<StoredCartDraft> | null;
  return (
    typeof draft === 'object' &&
    draft !== null &&
    typeof draft.newOrderId === 'string' &&
    Array.isArray(draft.lines) &&
    typeof draft.updatedAt === 'number'
  );
}

// Stored text from an older build lacks the pending send; anything that is
// not a draft at all is left out rather than break the screen that opens it.
function loadedDrafts(stored: unknown): CartDrafts {
  const drafts = (stored as Partial<StoredCarts> | null)?.drafts;
  if (typeof drafts !== 'object' || drafts === null) return {};
  return Object.fromEntries(
    Object.entries(drafts)
      .filter((entry): entry is [string, StoredCartDraft] => isDraft(entry[1]))
      .map(([key, draft]) => [key, { ...draft, pendingSend: draft.pendingSend ?? null }]),
  );
}

// JSON text under the key. Unreadable text (a write cut short, a disk fault)
// is set aside rather than lost to the next change of a cart.
function textStorage(storage: StateStorage): PersistStorage<StoredCarts> {
  return {
    getItem: (name) => {
      const text = storage.getItem(name) as string | null;
      if (text === null) return null;
      try {
        return JSON.parse(text) as StorageValue<StoredCarts>;
      } catch {
        console.error(`[ui] stored carts unreadable, kept under ${UNREADABLE_CARTS_KEY}`);
        storage.setItem(UNREADABLE_CARTS_KEY, text);
        return null;
      }
    },
    setItem: (name, value) => storage.setItem(name, JSON.stringify(value)),
    removeItem: (name) => storage.removeItem(name),
  };
}

export function createCartDraftStore({
  storage,
  now = () => Date.now(),
  newId = newTimeOrderedId,
}: CartDraftStoreOptions): CartDraftStore {
  return createStore<CartDraftsState>()(
    persist(
      (set, get) => {
        // Carts that ended as an order, by the key of the order's cart. Kept
        // in memory only: a reload draws every screen under its current key.
        const endedInto = new Map<string, string>();
        const addLines = (draft: StoredCartDraft, lines: readonly NewCartLine[]) => ({
          ...draft,
          lines: lines.reduce(
            (all, line) => addCartLine(all, line, newId, draft.pendingSend?.lineKeys ?? []),
            draft.lines,
          ),
        });
        // A change of the cart counts as a change of the draft; a missing
        // draft stays missing, unless it ended as an order.
        const change = (key: string, next: (draft: StoredCartDraft) => StoredCartDraft) =>
          set((state) => {
            const target = state.drafts[key] ? key : endedInto.get(key);
            if (!target) return state;
            const drafts = ensureDraft(state.drafts, target, {}, newId, now());
            return { drafts: { ...drafts, [target]: { ...next(drafts[target]!), updatedAt: now() } } };
          });
        const changeLines = (key: string, next: (lines: StoredCartDraft['lines']) => StoredCartDraft['lines']) =>
          change(key, (draft) => ({ ...draft, lines: next(draft.lines) }));
        return {
          drafts: {},
          ensureDraft: (key, start) => {
            endedInto.delete(key); // the screen starts this cart afresh
            const drafts = ensureDraft(get().drafts, key, start, newId, now());
            if (drafts !== get().drafts) set({ drafts });
            return drafts[key]!;
          },
          addLine: (key, line) => change(key, (draft) => addLines(draft, [line])),
          setQuantity: (key, lineKey, quantity, weighed) =>
            changeLines(key, (lines) => setCartLineQuantity(lines, lineKey, quantity, weighed)),
          replaceLine: (key, lineKey, line) => changeLines(key, (lines) => replaceCartLine(lines, lineKey, line)),
          removeLines: (key, lineKeys) => changeLines(key, (lines) => removeCartLines(lines, lineKeys)),
          markNoCharge: (key, lineKeys, reason) =>
            changeLines(key, (lines) => markCartLinesNoCharge(lines, lineKeys, reason)),
          chargeAllAgain: (key) => changeLines(key, chargeAllCartLines),
          patchHeader: (key, patch) => change(key, (draft) => patchDraftHeader(draft, patch)),
          setOrderType: (key, orderType) => change(key, (draft) => draftWithOrderType(draft, orderType)),
          // Bookkeeping of a send, not a change of the cart: the draft's age stays.
          setPendingSend: (key, pendingSend) =>
            set((state) => {
              const draft = state.drafts[key];
              return draft ? { drafts: { ...state.drafts, [key]: { ...draft, pendingSend } } } : state;
            }),
          deleteDraft: (key) =>
            set((state) => {
              if (!(key in state.drafts)) return state;
              const drafts = { ...state.drafts };
              delete drafts[key];
              return { drafts };
            }),
          endInto: (key, orderKey, lines) =>
            set((state) => {
              endedInto.set(key, orderKey);
              const drafts = { ...state.drafts };
              delete drafts[key];
              if (lines.length === 0) return { drafts };
              const withOrder = ensureDraft(drafts, orderKey, {}, newId, now());
              return { drafts: { ...withOrder, [orderKey]: { ...addLines(withOrder[orderKey]!, lines), updatedAt: now() } } };
            }),
        };
      },
      {
        name: CART_STORAGE_KEY,
        version: CART_STORAGE_VERSION,
        storage: textStorage(storage),
        partialize: (state) => ({ drafts: state.drafts }),
        merge: (stored, current) => ({ ...current, drafts: pruneDrafts(loadedDrafts(stored), now()) }),
      },
    ),
  );
}

function browserStorage(): StateStorage {
  return window.localStorage;
}

let counterStore: CartDraftStore | null = null;

// The counter's one store, over the webview's local storage, made on first use.
export function cartDraftStore(): CartDraftStore {
  counterStore ??= createCartDraftStore({ storage: browserStorage() });
  return counterStore;
}

export function useCartDrafts<T>(select: (state: CartDraftsState) => T): T {
  return useStore(cartDraftStore(), select);
}
