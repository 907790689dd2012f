// Which of its screens the counter shows, decided again on every change.
import type { SessionState } from './sessionStore';

export type CounterScreen = 'starting' | 'pairing' | 'offline' | 'lock' | 'counter';

export function chooseScreen(state: SessionState, offlineMode: boolean): CounterScreen {
  if (!state.deviceLoaded) return 'starting';
  if (!state.device) return 'pairing';
  if (offlineMode) return 'offline';
  if (state.restoring && !state.session) return 'starting';
  if (!state.session || state.locked) return 'lock';
  return 'counter';
}
