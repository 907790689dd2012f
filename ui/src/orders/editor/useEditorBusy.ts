// One changing action at a time per screen: a second one started meanwhile
// does nothing, and the running one is named for its button's spinner.
import { useCallback, useRef, useState } from 'react';
import type { EditorBusy } from './editorSession';

export function useEditorBusy() {
  const [busy, setBusy] = useState<EditorBusy | null>(null);
  const running = useRef<EditorBusy | null>(null);
  const run = useCallback(async (name: EditorBusy, action: () => Promise<void>): Promise<void> => {
    if (running.current) return;
    running.current = name;
    setBusy(name);
    try {
      await action();
    } finally {
      running.current = null;
      setBusy(null);
    }
  }, []);
  return { busy, run };
}
