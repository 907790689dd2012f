// The display's side of the channel: it asks for the current state when it
// starts, and each "state" message replaces what it shows.
import { useEffect, useState } from 'react';
import { DISPLAY_CHANNEL, EMPTY_DISPLAY_STATE, stateOfMessage, type DisplayMessage, type DisplayState } from './displayState';

export function useDisplayState(): DisplayState {
  const [state, setState] = useState<DisplayState>(EMPTY_DISPLAY_STATE);
  useEffect(() => {
    if (typeof BroadcastChannel !== 'function') return;
    const channel = new BroadcastChannel(DISPLAY_CHANNEL);
    channel.onmessage = (event: MessageEvent) => {
      const next = stateOfMessage(event.data);
      if (next) setState(next);
    };
    const hello: DisplayMessage = { type: 'hello' };
    channel.postMessage(hello);
    return () => {
      channel.onmessage = null;
      channel.close();
    };
  }, []);
  return state;
}
