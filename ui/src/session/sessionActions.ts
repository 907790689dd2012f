// What changes the session: signing in, locking, ending, signing out and
// disconnecting the terminal.
import { cancelApprovalDialog } from '../cash/approvals/approvalDialogStore';
import type { StaffSessionResponse } from '../cloud/api/auth';
import { clearCache } from '../cloud/cache';
import { cloudApi } from '../cloud/cloudApi';
import { cloudClient } from '../cloud/cloudClient';
import { closeLive } from '../cloud/live/live';
import { removeStoredDevice } from './deviceKeeping';
import { writeLockFlag } from './lockFlag';
import { sessionStore, type LockReason } from './sessionStore';
import { staffSessionFrom } from './staffSession';

export const SESSION_ENDED_NOTICE = 'Your session ended. Please enter your PIN again.';
export const DEVICE_DISCONNECTED_NOTICE = 'This terminal was disconnected in Admin. Enter a new pairing code.';

// A sign-in answer: the client takes the tokens, the counter the person.
// (A sign-in by someone else reloads every cached list: see sessionServices.)
export function applySignIn(answer: StaffSessionResponse): boolean {
  const session = staffSessionFrom(answer);
  if (!session) return false;
  const client = cloudClient();
  const previousRefreshToken = client.storedRefreshToken();
  client.applySession(answer);
  if (previousRefreshToken && answer.refreshToken && previousRefreshToken !== answer.refreshToken) {
    // The previous person's session ends on the service too; a failure changes nothing here.
    cloudApi.auth.logout(previousRefreshToken).catch(() => {});
  }
  writeLockFlag(false);
  sessionStore.setState({ session, locked: false, lockReason: null, notice: null });
  return true;
}

// A renewal brings the same person's session again, or the one restored at
// start. After a sign-out nobody is brought back by a late renewal.
export function applyRenewedSession(answer: StaffSessionResponse): void {
  const { session: current, restoring } = sessionStore.getState();
  const session = staffSessionFrom(answer);
  if (session && (current || restoring)) sessionStore.setState({ session });
}

export function lockCounter(reason: LockReason): void {
  writeLockFlag(true);
  sessionStore.setState({ locked: true, lockReason: reason });
  // A manager's approval must not wait for whoever unlocks next.
  cancelApprovalDialog();
}

export function endSession(notice: string | null = null): void {
  closeLive();
  clearCache();
  cancelApprovalDialog();
  writeLockFlag(false);
  sessionStore.setState({ session: null, locked: false, lockReason: null, notice });
}

// The renewal was refused. Nobody signed in (and no renewal at start-up): nothing to end.
export function onAuthLost(): void {
  const { session, restoring } = sessionStore.getState();
  if (session || restoring) endSession(SESSION_ENDED_NOTICE);
}

// The screen goes back to the PIN pad at once; the service is told after.
export async function signOut(): Promise<void> {
  const client = cloudClient();
  const refreshToken = client.storedRefreshToken();
  endSession(null);
  await cloudApi.auth.logout(refreshToken).catch(() => {});
  // Someone may have signed in meanwhile: their tokens stay.
  if (!sessionStore.getState().session) client.clearSession();
}

function forgetDevice(notice: string | null): void {
  cloudClient().clearSession();
  removeStoredDevice();
  endSession(notice);
  sessionStore.setState({ device: null });
}

export async function disconnectTerminal(): Promise<void> {
  await cloudApi.auth.unpairDevice().catch(() => {});
  forgetDevice(null);
}

// The service no longer knows this terminal.
export function deviceWasUnpaired(): void {
  forgetDevice(DEVICE_DISCONNECTED_NOTICE);
}
