// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { askForApproval } from '../cash/approvals/approvalDialogStore';
import { queryClient } from '../cloud/cache';
import { LOCK_FLAG_KEY } from './lockFlag';
import { applyRenewedSession, endSession, lockCounter, onAuthLost, SESSION_ENDED_NOTICE } from './sessionActions';
import { initialSessionState, sessionStore } from './sessionStore';
import { staffSessionFrom } from './staffSession';
import { cashier, sessionAnswer } from '../boot/testing/counterFixture';

const signedIn = () => ({ ...initialSessionState, deviceLoaded: true, session: staffSessionFrom(sessionAnswer(cashier)) });

afterEach(() => {
  sessionStore.setState(initialSessionState);
  sessionStorage.clear();
  queryClient.clear();
});

const drawerApproval = {
  action: 'OPEN_DRAWER' as const,
  entityType: 'CASH_DRAWER' as const,
  summary: 'Open the cash drawer without a sale',
  preApprove: true,
};

describe('locking', () => {
  it('keeps the session, stores the flag and turns a waiting approval down', async () => {
    sessionStore.setState(signedIn());
    const approval = askForApproval(drawerApproval);
    lockCounter('idle');
    await expect(approval).resolves.toBeNull();
    expect(sessionStore.getState()).toMatchObject({ locked: true, lockReason: 'idle' });
    expect(sessionStore.getState().session?.user.name).toBe('Asha Rao');
    expect(sessionStorage.getItem(LOCK_FLAG_KEY)).toBe('true');
  });
});

describe('ending the session', () => {
  it('empties the cache, removes the lock and keeps the notice for the PIN screen', () => {
    sessionStore.setState({ ...signedIn(), locked: true, lockReason: 'manual' });
    sessionStorage.setItem(LOCK_FLAG_KEY, 'true');
    queryClient.setQueryData(['orders', 'running'], [{ id: 'o-1' }]);
    endSession(SESSION_ENDED_NOTICE);
    expect(queryClient.getQueryData(['orders', 'running'])).toBeUndefined();
    expect(sessionStore.getState()).toMatchObject({ session: null, locked: false, lockReason: null, notice: SESSION_ENDED_NOTICE });
    expect(sessionStorage.getItem(LOCK_FLAG_KEY)).toBeNull();
  });

  it('ignores a lost renewal while nobody is signed in', () => {
    sessionStore.setState({ ...initialSessionState, deviceLoaded: true });
    onAuthLost();
    expect(sessionStore.getState().notice).toBeNull();
  });
});

describe('staff session', () => {
  it.each([
    ['without a user', { ...sessionAnswer(cashier), user: undefined }],
    ['without permissions', { ...sessionAnswer(cashier), permissions: undefined }],
  ])('is no session %s', (_case, answer) => {
    expect(staffSessionFrom(answer)).toBeNull();
  });
});

describe('renewal', () => {
  it('does not bring anyone back after a sign-out', () => {
    sessionStore.setState({ ...initialSessionState, deviceLoaded: true });
    applyRenewedSession(sessionAnswer(cashier));
    expect(sessionStore.getState().session).toBeNull();

    sessionStore.setState({ restoring: true });
    applyRenewedSession(sessionAnswer(cashier));
    expect(sessionStore.getState().session?.user.name).toBe('Asha Rao');
  });
});
