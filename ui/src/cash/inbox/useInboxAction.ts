// The drawer runs one changing action at a time; the button that started it
// shows the busy state and every other action button waits.
import { useState } from 'react';
import { useBusyAction } from '../../components/useBusyAction';

export interface InboxAction {
  busyKey: string | null;
  run(key: string, action: () => Promise<void>): void;
}

export function useInboxAction(): InboxAction {
  const [busyKey, setBusyKey] = useState<string | null>(null);
  const { run } = useBusyAction(async (key: string, action: () => Promise<void>) => {
    setBusyKey(key);
    try {
      await action();
    } finally {
      setBusyKey(null);
    }
  });
  return { busyKey, run: (key, action) => void run(key, action) };
}
