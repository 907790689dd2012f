// Starts the session at start-up and keeps its services in step with it:
// the client's hooks, the stored pairing and lock, the renewal at start, and
// while someone is signed in the live socket with the outlet data, the
// auto-lock, the heartbeat and, on the outlet's print agent, the printing of
// the outlet's print jobs.
import { cloudApi } from '../cloud/cloudApi';
import { cloudClient } from '../cloud/cloudClient';
import { outletDataState } from '../cloud/outlet/outletData';
import { syncSessionServices } from '../cloud/sessionServices';
import { startPrintAgentService } from '../printing/agent/agentService';
import { recordPrinterHealth } from '../printing/printerHealth';
import { startAutoLock } from './autoLock';
import { loadStoredDevice } from './deviceKeeping';
import { startHeartbeat } from './heartbeat';
import { readLockFlag } from './lockFlag';
import { canRestore, restoreSession } from './restore';
import { applyRenewedSession, lockCounter, onAuthLost } from './sessionActions';
import { initialSessionState, sessionOutletId, sessionStore, type SessionState } from './sessionStore';

function autoLockMinutes(): number {
  const minutes = Number(outletDataState().data?.outlet.settings?.posAutoLockMinutes ?? 0);
  return Number.isFinite(minutes) ? minutes : 0;
}

function startSignedInServices(): () => void {
  const stopAutoLock = startAutoLock({
    minutes: autoLockMinutes,
    isLocked: () => sessionStore.getState().locked,
    lock: () => lockCounter('idle'),
  });
  const stopHeartbeat = startHeartbeat(() => cloudApi.tenant.heartbeat());
  const stopPrintAgent = startPrintAgentService({
    recordHealth: (printerId, online, message) => recordPrinterHealth(printerId, online, message),
  });
  return () => {
    stopAutoLock();
    stopHeartbeat();
    stopPrintAgent();
  };
}

function followSession(state: SessionState, stopServices: (() => void) | null): (() => void) | null {
  const outletId = sessionOutletId(state);
  const signedIn = state.session !== null && state.device !== null && outletId !== null;
  syncSessionServices(signedIn ? { userId: state.session!.user.id, outletId: outletId! } : null);
  if (signedIn) return stopServices ?? startSignedInServices();
  stopServices?.();
  return null;
}

export function startSessionRuntime(): () => void {
  sessionStore.setState({ ...initialSessionState, locked: readLockFlag() });
  const deviceRead = loadStoredDevice()
    .catch(() => null)
    // Set together, so that the PIN screen does not flash before the renewal.
    .then((device) => sessionStore.setState({ device, deviceLoaded: true, restoring: canRestore(device !== null) }));
  cloudClient().configure({
    // At once once read, so that a call goes out without waiting a turn.
    getDevice: () => {
      const credentials = () => {
        const { device } = sessionStore.getState();
        return device ? { deviceToken: device.deviceToken, outletId: device.outlet.id } : null;
      };
      return sessionStore.getState().deviceLoaded ? credentials() : deviceRead.then(credentials);
    },
    onSession: applyRenewedSession,
    onAuthLost,
  });

  let stopServices: (() => void) | null = null;
  const unsubscribe = sessionStore.subscribe((state, previous) => {
    if (state.session !== previous.session || state.device !== previous.device) {
      stopServices = followSession(state, stopServices);
    }
  });
  void deviceRead.then(restoreSession);

  return () => {
    unsubscribe();
    stopServices?.();
    syncSessionServices(null);
  };
}
