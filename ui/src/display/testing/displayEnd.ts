// A display window's end of the channel for tests: what the counter sent, in
// order. It waits on the messages themselves (vi.waitFor would move faked clocks on).
import { expect } from 'vitest';
import { DISPLAY_CHANNEL, type DisplayState } from '../displayState';

export interface DisplayEnd {
  received: unknown[];
  nextMessage(): Promise<unknown>;
  next(): Promise<DisplayState>;
  hello(): void;
  close(): void;
}

export function displayEnd(): DisplayEnd {
  const channel = new BroadcastChannel(DISPLAY_CHANNEL);
  const received: unknown[] = [];
  let taken = 0;
  let wake: (() => void) | null = null;
  channel.onmessage = (event) => {
    received.push(event.data);
    wake?.();
  };
  const nextMessage = async (): Promise<unknown> => {
    while (received.length <= taken) await new Promise<void>((resolve) => (wake = resolve));
    return received[taken++];
  };
  return {
    received,
    nextMessage,
    async next() {
      const message = (await nextMessage()) as { type: string; state: DisplayState };
      expect(message.type).toBe('state');
      return message.state;
    },
    hello: () => channel.postMessage({ type: 'hello' }),
    close: () => channel.close(),
  };
}

// Whatever was sent before this has arrived once it comes back: the channel keeps the order.
export async function drained(end: DisplayEnd): Promise<void> {
  const probe = new BroadcastChannel(DISPLAY_CHANNEL);
  probe.postMessage({ type: 'probe' });
  probe.close();
  expect(await end.nextMessage()).toEqual({ type: 'probe' });
}
