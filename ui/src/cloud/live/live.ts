// The counter's live connection as the rest of the UI sees it: one socket for
// the session's outlet, its status for the connection chip and banner, and
// handlers that screens register while they are shown.
import { createStore } from 'zustand/vanilla';
import { useStore } from 'zustand';
import { invalidate, queryClient } from '../cache';
import { cloudClient } from '../cloudClient';
import {
  heldMenuVersion,
  heldOutletId,
  loadOutletData,
  setBusinessDate,
  setItemStock,
} from '../outlet/outletData';
import { applyEventEffect, type EffectContext } from './eventEffects';
import { LiveHandlers, type LiveHandler, EVERY_EVENT } from './liveHandlers';
import type { LiveEventType, LiveMessage } from './liveMessage';
import { LiveSocket, type LiveStatus } from './liveSocket';

export interface LiveState {
  status: LiveStatus;
  reconnects: number;
}

export const liveStatusStore = createStore<LiveState>(() => ({ status: 'idle', reconnects: 0 }));

export function useLiveStatus(): LiveState {
  return useStore(liveStatusStore);
}

const handlers = new LiveHandlers();
let socket: LiveSocket | null = null;

const effectContext: EffectContext = {
  queryClient,
  outlet: {
    heldMenuVersion,
    setItemStock,
    setBusinessDate,
    reloadOutletData: (forced) => {
      const outletId = heldOutletId();
      if (outletId) void loadOutletData(outletId, forced);
    },
  },
};

function deliver(message: LiveMessage): void {
  applyEventEffect(message, effectContext);
  handlers.dispatch(message);
}

// Events may have been missed while the socket was away.
function catchUp(outletId: string): void {
  void invalidate([]);
  void loadOutletData(outletId, false);
}

export function connectLive(outletId: string): LiveSocket {
  if (socket) return socket;
  const client = cloudClient();
  socket = new LiveSocket({
    baseUrl: client.baseUrl,
    outletId,
    getToken: () => client.ensureToken(),
    onMessage: deliver,
    onStatus: (status, reconnects) => liveStatusStore.setState({ status, reconnects }),
    onReopened: () => catchUp(outletId),
  });
  socket.start();
  return socket;
}

// For good: the session ended or the user changed. The next connectLive
// opens a new socket.
export function closeLive(): void {
  socket?.close();
  socket = null;
}

export function reconnectLive(): void {
  socket?.forceReconnect();
}

export function onLive(type: LiveEventType | typeof EVERY_EVENT, handler: LiveHandler): () => void {
  return handlers.on(type, handler);
}
