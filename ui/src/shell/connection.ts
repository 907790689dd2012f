// How the counter's connection reads in the top bar and the banner.
import { useEffect, useState } from 'react';
import type { LiveStatus } from '../cloud/live/liveSocket';

export type ConnectionState = 'online' | 'connecting' | 'reconnecting' | 'offline';

export const OFFLINE_BANNER =
  'You are offline. Keep adding items: unsent carts are saved on this computer and can be sent when the connection is back.';
export const RECONNECTING_BANNER = 'Reconnecting to the server… Live updates are paused.';

export function connectionState(networkOnline: boolean, live: LiveStatus): ConnectionState {
  if (!networkOnline) return 'offline';
  if (live === 'open') return 'online';
  // Before the first attempt has finished the socket is still connecting.
  if (live === 'connecting' || live === 'idle') return 'connecting';
  return 'reconnecting';
}

export function connectionBanner(state: ConnectionState): string | null {
  if (state === 'offline') return OFFLINE_BANNER;
  if (state === 'reconnecting') return RECONNECTING_BANNER;
  return null;
}

// Whether the computer reports a network, following its changes.
export function useNetworkOnline(): boolean {
  const [online, setOnline] = useState(() => navigator.onLine);
  useEffect(() => {
    const update = () => setOnline(navigator.onLine);
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return online;
}
