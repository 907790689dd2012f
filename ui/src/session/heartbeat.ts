// Tells the service this counter is in use, at most once a minute while a
// staff member is signed in. Failures do not matter.
import { subscribeTicker } from '../time/ticker';

export const HEARTBEAT_EVERY_MS = 60_000;

export function startHeartbeat(send: () => Promise<unknown>): () => void {
  let lastSent = Number.NEGATIVE_INFINITY;
  return subscribeTicker((now) => {
    if (now - lastSent < HEARTBEAT_EVERY_MS) return;
    lastSent = now;
    send().catch(() => {});
  });
}
