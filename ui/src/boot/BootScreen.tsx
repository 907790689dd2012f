import { useEngineStatus } from './useEngineStatus';

// The counter frame while the product starts; the shell replaces its body later.
export function BootScreen() {
  const status = useEngineStatus();
  return (
    <main className="boot-screen" aria-busy={status.state === 'loading'}>
      <h1>Pantrova POS</h1>
      {status.state === 'loading' && <p>Starting…</p>}
      {status.state === 'ready' && <p>Counter ready</p>}
      {status.state === 'failed' && <p role="alert">The engine could not be loaded: {status.message}</p>}
    </main>
  );
}
