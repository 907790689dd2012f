// At start (and when the offline counter is back online) a stored refresh
// token brings the staff session back without a PIN; the renewal's answer
// arrives through the client's onSession hook.
import { cloudClient } from '../cloud/cloudClient';
import { sessionStore } from './sessionStore';

export function canRestore(paired: boolean): boolean {
  return paired && cloudClient().storedRefreshToken() !== null;
}

export async function restoreSession(): Promise<void> {
  if (!canRestore(sessionStore.getState().device !== null)) return;
  sessionStore.setState({ restoring: true });
  const client = cloudClient();
  try {
    await client.refresh();
  } finally {
    sessionStore.setState({ restoring: false });
  }
}
