// For tests of the session's services: one loopback server that answers the
// REST calls as the test scripts them and takes the live socket's upgrades,
// with the shared cloud client pointed at it and a staff member signed in.
import { WebSocket as UndiciWebSocket } from 'undici'; // the WebSocket client jsdom is built on
import { vi } from 'vitest';
import { clearCache } from '../cache';
import { createCloudClient } from '../client';
import { cloudClient, replaceCloudClient } from '../cloudClient';
import { resetOutletData } from '../outlet/outletData';
import { syncSessionServices } from '../sessionServices';
import { startHttpPeer, type HttpPeer, type PeerHandler } from './httpPeer';
import { acceptWebSockets, type WsConnection } from './wsPeer';

export interface LivePeer {
  peer: HttpPeer;
  sockets: { connections: WsConnection[]; dropAll(): void };
}

export async function startLivePeer(handler: PeerHandler, outletId = 'o-1'): Promise<LivePeer> {
  vi.stubGlobal('WebSocket', UndiciWebSocket);
  const peer = await startHttpPeer();
  const sockets = acceptWebSockets(peer.server);
  peer.handle(handler);
  replaceCloudClient(createCloudClient({ baseUrl: peer.baseUrl, getDevice: () => ({ deviceToken: 'd', outletId }) }));
  cloudClient().applySession({ accessToken: 'staff-1', accessTokenExpiresAt: new Date(Date.now() + 600_000).toISOString() });
  return { peer, sockets };
}

// Ends the session's services and everything they kept.
export async function stopLivePeer({ peer, sockets }: LivePeer): Promise<void> {
  syncSessionServices(null);
  clearCache();
  resetOutletData();
  sockets.dropAll();
  await peer.close();
  vi.unstubAllGlobals();
}
