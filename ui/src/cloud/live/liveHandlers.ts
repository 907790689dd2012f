// The handlers that screens register for live events while they are shown.
// Each runs by itself: one that throws is logged and the others still run.
import type { LiveEventType, LiveMessage, LivePayload } from './liveMessage';

export type LiveHandler = (payload: LivePayload, message: LiveMessage) => void;
export const EVERY_EVENT = '*';

export class LiveHandlers {
  private readonly byType = new Map<string, Set<{ handler: LiveHandler }>>();

  on(type: LiveEventType | typeof EVERY_EVENT, handler: LiveHandler): () => void {
    const entry = { handler };
    const entries = this.byType.get(type) ?? new Set();
    entries.add(entry);
    this.byType.set(type, entries);
    return () => {
      entries.delete(entry);
    };
  }

  // Handlers of the message's type first, then those of every type, each in
  // the order they were registered.
  dispatch(message: LiveMessage): void {
    const entries = [...(this.byType.get(message.type) ?? []), ...(this.byType.get(EVERY_EVENT) ?? [])];
    for (const { handler } of entries) {
      try {
        handler(message.payload, message);
      } catch (error) {
        console.error('[ws] listener error', error);
      }
    }
  }
}
