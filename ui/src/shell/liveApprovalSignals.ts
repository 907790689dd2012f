// The live channel's news for a waiting approval dialog: a decision event,
// or a reconnection after which anything may have been missed.
import type { ApprovalLiveSignals } from '../cash/approvals/useApprovalFlow';
import { liveStatusStore, onLive } from '../cloud/live/live';

export const liveApprovalSignals: ApprovalLiveSignals = {
  onDecided: (listener) =>
    onLive('approval.decided', (payload) => {
      const approval = payload.approval as { id?: unknown } | undefined;
      if (typeof approval?.id === 'string') listener(approval.id);
    }),
  onReconnected: (listener) =>
    liveStatusStore.subscribe((state, previous) => {
      if (state.reconnects > previous.reconnects) listener();
    }),
};
