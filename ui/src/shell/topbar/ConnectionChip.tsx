import type { ConnectionState } from '../connection';

const CHIP_LABELS: Record<ConnectionState, string> = {
  online: 'Online',
  connecting: 'Connecting',
  reconnecting: 'Reconnecting',
  offline: 'Offline',
};

export function ConnectionChip({ state, unsentCarts }: { state: ConnectionState; unsentCarts: number }) {
  const unsent = unsentCarts > 0;
  return (
    <span
      className={`connection-chip connection-chip--${state}`}
      title={unsent ? `${unsentCarts} cart(s) not sent to the kitchen yet` : undefined}
    >
      <span className="connection-chip__dot" aria-hidden />
      {CHIP_LABELS[state]}
      {unsent && ` · ${unsentCarts} unsent`}
    </span>
  );
}
