import { useEffect, useState } from 'react';
import { loadEngine } from '../money/engine';

export type EngineStatus = { state: 'loading' } | { state: 'ready' } | { state: 'failed'; message: string };

// Loads engine.wasm once during start; the counter needs it before anything is priced.
export function useEngineStatus(): EngineStatus {
  const [status, setStatus] = useState<EngineStatus>({ state: 'loading' });
  useEffect(() => {
    let current = true;
    loadEngine().then(
      () => current && setStatus({ state: 'ready' }),
      (error: unknown) =>
        current && setStatus({ state: 'failed', message: error instanceof Error ? error.message : String(error) }),
    );
    return () => {
      current = false;
    };
  }, []);
  return status;
}
