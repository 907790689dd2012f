// The counter's side of the customer display: it keeps the whole display state
// in memory, sends all of it on every change and answers each display that
// starts ("hello") with it. Without a broadcast channel it does nothing.
import { DISPLAY_CHANNEL, EMPTY_DISPLAY_STATE, isHello, type DisplayMessage, type DisplayState } from '../displayState';

export const PAID_NOTICE_MS = 6000;

export interface DisplayPublisher {
  // Merges the given parts into the state and sends the whole state.
  publish(part: Partial<DisplayState>): void;
  // The paid notice, cleared after PAID_NOTICE_MS unless another payment is published first.
  showPaid(amount: number): void;
  // Sends the all-empty state, then closes the channel for good.
  close(): void;
  state(): DisplayState;
}

export type ChannelOpener = (name: string) => BroadcastChannel | null;

export const openBroadcastChannel: ChannelOpener = (name) => {
  if (typeof BroadcastChannel !== 'function') return null;
  try {
    return new BroadcastChannel(name);
  } catch {
    return null; // an origin the platform refuses a channel to
  }
};

export function createDisplayPublisher(open: ChannelOpener = openBroadcastChannel): DisplayPublisher {
  let channel = open(DISPLAY_CHANNEL); // null once closed
  let state: DisplayState = EMPTY_DISPLAY_STATE;
  let clearing: ReturnType<typeof setTimeout> | null = null;

  const send = () => {
    const message: DisplayMessage = { type: 'state', state };
    channel?.postMessage(message);
  };
  const cancelClearing = () => {
    if (clearing !== null) clearTimeout(clearing);
    clearing = null;
  };
  const publish = (part: Partial<DisplayState>) => {
    if (!channel) return;
    if ('payment' in part) cancelClearing();
    state = { ...state, ...part };
    send();
  };
  const answerHello = (event: MessageEvent) => {
    if (isHello(event.data)) send();
  };
  channel?.addEventListener('message', answerHello);

  return {
    publish,
    showPaid(amount) {
      if (!channel) return;
      publish({ payment: { amount, qrString: null, imageUrl: null, status: 'paid' } });
      clearing = setTimeout(() => {
        clearing = null;
        publish({ payment: null });
      }, PAID_NOTICE_MS);
    },
    close() {
      cancelClearing();
      state = EMPTY_DISPLAY_STATE;
      if (!channel) return;
      send();
      channel.removeEventListener('message', answerHello);
      channel.close();
      channel = null;
    },
    state: () => state,
  };
}
