// The counter's session state: the paired device, the staff session, the
// lock and the notice for the next sign-in screen. Client state only.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { FeatureFlag } from '../cloud/records/featureFlags';
import type { PairedDevice } from './pairedDevice';
import { sessionHasFeature, sessionHasPermission, type StaffSession } from './staffSession';

export type LockReason = 'manual' | 'switch' | 'idle';

export interface SessionState {
  // The stored pairing has been read (it is opened asynchronously at start).
  deviceLoaded: boolean;
  device: PairedDevice | null;
  session: StaffSession | null;
  restoring: boolean;
  locked: boolean;
  lockReason: LockReason | null;
  notice: string | null;
}

export const initialSessionState: SessionState = {
  deviceLoaded: false,
  device: null,
  session: null,
  restoring: false,
  locked: false,
  lockReason: null,
  notice: null,
};

export const sessionStore = createStore<SessionState>(() => initialSessionState);

export function useSession<T>(select: (state: SessionState) => T): T {
  return useStore(sessionStore, select);
}

export function hasPermission(code: string): boolean {
  return sessionHasPermission(sessionStore.getState().session, code);
}

export function hasFeature(flag: FeatureFlag): boolean {
  return sessionHasFeature(sessionStore.getState().session, flag);
}

// The outlet the session works on: its own choice, else the paired one.
export function sessionOutletId(state: SessionState = sessionStore.getState()): string | null {
  return state.session?.activeOutletId ?? state.device?.outlet.id ?? null;
}
