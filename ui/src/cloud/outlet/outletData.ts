// The outlet data of the session (menu, tables, settings, offers): taken from
// the copy on the computer at once, then loaded from the service, and loaded
// in full again only when its menu version changed.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { setServerTime } from '../../time/serverClock';
import { isApiError } from '../apiError';
import { cloudApi } from '../cloudApi';
import { buildMenuIndex, type MenuIndex } from './menuIndex';
import type { OutletData } from './outletTypes';
import { DelayedSaver, readSavedOutletData, saveOutletData } from './savedOutletData';

export interface OutletDataState {
  outletId: string | null;
  data: OutletData | null;
  index: MenuIndex | null;
  loading: boolean;
  error: unknown;
}

const emptyState: OutletDataState = { outletId: null, data: null, index: null, loading: false, error: null };

// Other folders subscribe to it (the customer display for the names); only
// this module changes it.
export const outletDataStore = createStore<OutletDataState>(() => emptyState);

export function useOutletData<T>(select: (state: OutletDataState) => T): T {
  return useStore(outletDataStore, select);
}

const saver = new DelayedSaver(() => outletDataStore.getState().data);

export type ServerTimeListener = (serverTime: string, localNowMs: number) => void;
const serverTimeListeners = new Set<ServerTimeListener>();

// Told the service's clock on every full load (the offline clock keeps its own
// copy); a 304 or a stock change brings no new time.
export function onServerTime(listener: ServerTimeListener): () => void {
  serverTimeListeners.add(listener);
  return () => void serverTimeListeners.delete(listener);
}

function announceServerTime(serverTime: string | null | undefined, localNowMs: number): void {
  setServerTime(serverTime, localNowMs);
  if (typeof serverTime !== 'string') return;
  for (const listener of [...serverTimeListeners]) {
    try {
      listener(serverTime, localNowMs);
    } catch (error) {
      console.error('[cloud] server time listener failed', error);
    }
  }
}

function keepData(data: OutletData): void {
  outletDataStore.setState({ data, index: buildMenuIndex(data) });
}

// The index is built from these lists; an answer without them is no outlet data.
function isOutletData(value: unknown): value is OutletData {
  const data = value as OutletData | null;
  return typeof data === 'object' && data !== null && typeof data.outlet?.id === 'string' && Array.isArray(data.items);
}

// The service answers 304 to this tag while the menu version is current.
export function outletEntityTag(outletId: string, menuVersion: OutletData['menuVersion']): string {
  return `"${outletId}-${menuVersion}"`;
}

async function takeSavedCopy(outletId: string): Promise<void> {
  const saved = await readSavedOutletData(outletId);
  const state = outletDataStore.getState();
  if (saved && state.outletId === outletId && !state.data) keepData(saved);
}

async function refreshOutletRecord(outletId: string): Promise<void> {
  try {
    const outlet = await cloudApi.tenant.currentOutlet();
    const { data } = outletDataStore.getState();
    if (data && data.outlet.id === outletId) {
      keepData({ ...data, outlet });
      saver.schedule();
    }
  } catch {
    // the held record stays; the next load tries again
  }
}

// Answers the failure it kept from the screens (none when the data was applied).
async function fetchAndApply(outletId: string, forced: boolean): Promise<unknown> {
  const held = outletDataStore.getState().data;
  const tag = !forced && held ? outletEntityTag(outletId, held.menuVersion) : undefined;
  try {
    const data = await cloudApi.tenant.bootstrap(tag);
    const answeredAt = Date.now();
    if (outletDataStore.getState().outletId !== outletId) return; // the outlet changed meanwhile
    if (!isOutletData(data)) throw new Error('The menu could not be read');
    announceServerTime(data.serverTime, answeredAt);
    keepData(data);
    outletDataStore.setState({ error: null });
    void saveOutletData(data);
    return null;
  } catch (error) {
    if (outletDataStore.getState().outletId !== outletId) return null;
    if (isApiError(error) && error.status === 304 && outletDataStore.getState().data) {
      await refreshOutletRecord(outletId);
      return null;
    }
    if (!outletDataStore.getState().data) outletDataStore.setState({ error });
    return error;
  }
}

// Loads may overlap (a reconnect and a menu change); `loading` stays on until the last ends.
let runningLoads = 0;

export async function loadOutletData(outletId: string, forced = false): Promise<void> {
  await runLoad(outletId, forced);
}

// The staff's own "refresh": forced, and a failure reaches the caller even
// when the held data stays, so success is never announced for a failed load.
export async function refreshOutletData(outletId: string): Promise<void> {
  const failure = await runLoad(outletId, true);
  if (failure) throw failure;
}

async function runLoad(outletId: string, forced: boolean): Promise<unknown> {
  if (outletDataStore.getState().outletId !== outletId) {
    saver.cancel();
    runningLoads = 0;
    outletDataStore.setState({ ...emptyState, outletId });
  }
  runningLoads += 1;
  outletDataStore.setState({ loading: true });
  try {
    if (!outletDataStore.getState().data) await takeSavedCopy(outletId);
    return await fetchAndApply(outletId, forced);
  } finally {
    if (outletDataStore.getState().outletId === outletId) {
      runningLoads = Math.max(0, runningLoads - 1);
      outletDataStore.setState({ loading: runningLoads > 0 });
    }
  }
}

function changeHeldData(change: (data: OutletData) => OutletData): void {
  const { data } = outletDataStore.getState();
  if (!data) return;
  keepData(change(data));
  saver.schedule();
}

export function setItemStock(menuItemId: string, isInStock: boolean): void {
  changeHeldData((data) => ({
    ...data,
    items: data.items.map((item) => (item.id === menuItemId ? { ...item, isInStock } : item)),
  }));
}

export function setBusinessDate(businessDate: string): void {
  changeHeldData((data) => ({ ...data, outlet: { ...data.outlet, businessDate } }));
}

export function heldMenuVersion(): OutletData['menuVersion'] | null {
  return outletDataStore.getState().data?.menuVersion ?? null;
}

export function heldOutletId(): string | null {
  return outletDataStore.getState().outletId;
}

// The session ended or the user changed: the next session loads afresh.
export function resetOutletData(): void {
  saver.cancel();
  runningLoads = 0;
  outletDataStore.setState(emptyState);
}
