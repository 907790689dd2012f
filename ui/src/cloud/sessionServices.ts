// What runs while a staff member is signed in: the live socket and the outlet
// data of the session's outlet. The session calls `syncSessionServices` on
// every change of its staff session (null when it ended).
import { invalidate } from './cache';
import { closeLive, connectLive } from './live/live';
import { loadOutletData } from './outlet/outletData';

export interface SessionScope {
  userId: string;
  outletId: string; // the session's active outlet, else the paired one
}

let current: SessionScope | null = null;

export function syncSessionServices(next: SessionScope | null): void {
  if (current?.userId === next?.userId && current?.outletId === next?.outletId) return;
  const previous = current;
  current = next;
  closeLive();
  if (!next) return;
  // Another person's session must not show what the last one loaded.
  if (previous && previous.userId !== next.userId) void invalidate([]);
  connectLive(next.outletId);
  void loadOutletData(next.outletId);
}
