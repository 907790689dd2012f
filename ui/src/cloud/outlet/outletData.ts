// The outlet data of the session's outlet (menu, tables, settings, offers) in
// the data cache, keyed by outlet: seeded from the copy on the computer at
// once, then loaded from the service, and loaded in full again only when its
// menu version changed. The menu index is derived from it.
import { useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { setServerTime } from '../../time/serverClock';
import { isApiError } from '../apiError';
import { OUTLET_KEY_ROOT, queryClient } from '../cache';
import { cloudApi } from '../cloudApi';
import { buildMenuIndex, type MenuIndex } from './menuIndex';
import type { OutletData } from './outletRecords';
import { DelayedSaver, readSavedOutletData, saveOutletData } from './savedOutletData';

export const outletKeys = {
  all: [OUTLET_KEY_ROOT] as const,
  data: (outletId: string) => [OUTLET_KEY_ROOT, outletId, 'data'] as const,
};

// The session and the live channel decide when it loads again, never its age;
// it stays while no screen shows it (the auto-lock and the lock screen read it),
// and a failed load is the caller's to repeat.
queryClient.setQueryDefaults(outletKeys.all, { staleTime: Infinity, gcTime: Infinity, retry: false });

export interface OutletDataState {
  outletId: string | null;
  data: OutletData | null;
  index: MenuIndex | null;
  loading: boolean;
  // Kept for the screens only while there is no data to show.
  error: unknown;
}

const emptyState: OutletDataState = { outletId: null, data: null, index: null, loading: false, error: null };

// Which outlet the session works in: the one whose data the screens show.
const sessionOutlet = createStore<{ outletId: string | null }>(() => ({ outletId: null }));

const indexes = new WeakMap<OutletData, MenuIndex>();

export function menuIndexOf(data: OutletData): MenuIndex {
  let index = indexes.get(data);
  if (!index) {
    index = buildMenuIndex(data);
    indexes.set(data, index);
  }
  return index;
}

function stateOf(outletId: string | null, data: OutletData | undefined, fetching: boolean, error: unknown): OutletDataState {
  if (!outletId) return emptyState;
  return {
    outletId,
    data: data ?? null,
    index: data ? menuIndexOf(data) : null,
    loading: fetching,
    error: data ? null : (error ?? null),
  };
}

export function outletDataState(): OutletDataState {
  const { outletId } = sessionOutlet.getState();
  if (!outletId) return emptyState;
  const query = queryClient.getQueryState<OutletData>(outletKeys.data(outletId));
  return stateOf(outletId, query?.data, query?.fetchStatus === 'fetching', query?.error);
}

function heldData(outletId: string): OutletData | undefined {
  return queryClient.getQueryData<OutletData>(outletKeys.data(outletId));
}

// Watches the data only: loads start from the session and the live channel.
export function useOutletData<T>(select: (state: OutletDataState) => T): T {
  const outletId = useStore(sessionOutlet, (current) => current.outletId);
  const query = useQuery<OutletData>(
    {
      queryKey: outletKeys.data(outletId ?? ''),
      queryFn: () => fetchOutletData(outletId ?? '', false),
      enabled: false,
    },
    queryClient,
  );
  const state = useMemo(
    () => stateOf(outletId, query.data, query.isFetching, query.error),
    [outletId, query.data, query.isFetching, query.error],
  );
  return select(state);
}

// Told the session outlet's data at once and whenever it changes, for the
// services that follow it outside the screens (the print agent).
export function onOutletData(listener: (data: OutletData | null) => void): () => void {
  let told: OutletData | null | undefined;
  const tell = () => {
    const { data } = outletDataState();
    if (data === told) return;
    told = data;
    listener(data);
  };
  const stopCache = queryClient.getQueryCache().subscribe(tell);
  const stopOutlet = sessionOutlet.subscribe(tell);
  tell();
  return () => {
    stopCache();
    stopOutlet();
  };
}

const saver = new DelayedSaver(() => outletDataState().data);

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

// The index is built from these lists; an answer without them is no outlet data.
function isOutletData(value: unknown): value is OutletData {
  const data = value as OutletData | null;
  return typeof data === 'object' && data !== null && typeof data.outlet?.id === 'string' && Array.isArray(data.items);
}

// The service answers 304 to this tag while the menu version is current.
export function outletEntityTag(outletId: string, menuVersion: OutletData['menuVersion']): string {
  return `"${outletId}-${menuVersion}"`;
}

async function seedFromSavedCopy(outletId: string): Promise<void> {
  if (heldData(outletId)) return;
  const saved = await readSavedOutletData(outletId);
  if (saved && !heldData(outletId)) queryClient.setQueryData(outletKeys.data(outletId), saved);
}

// The menu is current: only the outlet record is read again.
async function withFreshOutletRecord(held: OutletData): Promise<OutletData> {
  try {
    const outlet = await cloudApi.tenant.currentOutlet();
    saver.schedule();
    return { ...held, outlet };
  } catch {
    return held; // the held record stays; the next load tries again
  }
}

async function fetchOutletData(outletId: string, forced: boolean): Promise<OutletData> {
  await seedFromSavedCopy(outletId);
  const held = heldData(outletId);
  const tag = !forced && held ? outletEntityTag(outletId, held.menuVersion) : undefined;
  try {
    const data = await cloudApi.tenant.bootstrap(tag);
    const answeredAt = Date.now();
    if (!isOutletData(data)) throw new Error('The menu could not be read');
    announceServerTime(data.serverTime, answeredAt);
    void saveOutletData(data);
    return data;
  } catch (error) {
    const current = heldData(outletId);
    if (isApiError(error) && error.status === 304 && current) return withFreshOutletRecord(current);
    throw error;
  }
}

// The session works in this outlet from now on; its data is what the screens show.
export function selectOutlet(outletId: string): void {
  if (sessionOutlet.getState().outletId === outletId) return;
  saver.cancel();
  sessionOutlet.setState({ outletId });
}

// A forced load replaces one that is running (that one may still carry the
// old menu version); any other joins it.
async function runLoad(outletId: string, forced: boolean): Promise<void> {
  selectOutlet(outletId);
  const queryKey = outletKeys.data(outletId);
  if (forced) await queryClient.cancelQueries({ queryKey });
  await queryClient.fetchQuery({
    queryKey,
    // The abort signal stays unread: a screen closing must not drop a load.
    queryFn: () => fetchOutletData(outletId, forced),
    staleTime: 0,
  });
}

// A failure stays in the cache for the screens (shown only while nothing is held).
export async function loadOutletData(outletId: string, forced = false): Promise<void> {
  await runLoad(outletId, forced).catch(() => {});
}

// The staff's own "refresh": forced, and a failure reaches the caller even
// when the held data stays, so success is never announced for a failed load.
export async function refreshOutletData(outletId: string): Promise<void> {
  await runLoad(outletId, true);
}

function changeHeldData(change: (data: OutletData) => OutletData): void {
  const { outletId } = sessionOutlet.getState();
  if (!outletId || !heldData(outletId)) return;
  queryClient.setQueryData<OutletData>(outletKeys.data(outletId), (data) => (data ? change(data) : data));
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
  return outletDataState().data?.menuVersion ?? null;
}

export function heldOutletId(): string | null {
  return sessionOutlet.getState().outletId;
}

// The session ended or the user changed: the next session loads afresh.
export function resetOutletData(): void {
  saver.cancel();
  queryClient.removeQueries({ queryKey: outletKeys.all });
  sessionOutlet.setState({ outletId: null });
}
