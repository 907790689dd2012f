// Pairing this computer with the outlet by the code from the back office.
import { APP_VERSION } from '../components/constants';
import { platformName } from '../bridge/host';
import { cloudApi } from '../cloud/cloudApi';
import { storeDevice } from './deviceKeeping';
import { pairedDeviceFrom } from './pairedDevice';
import { sessionStore } from './sessionStore';

export const PAIRING_CODE_LENGTH = 6;
export const DEFAULT_DEVICE_NAME = 'Counter POS';
export const DEVICE_NAME_MAX_LENGTH = 60;

// Capitals and digits only, at most six: "ab-12 cd" becomes "AB12CD".
export function normalisePairingCode(typed: string): string {
  return typed
    .toUpperCase()
    .replace(/[^A-Z0-9]/g, '')
    .slice(0, PAIRING_CODE_LENGTH);
}

export function deviceNameToSend(typed: string): string {
  return typed.trim() || DEFAULT_DEVICE_NAME;
}

// Failures come back as the service's ApiError for the screen to show.
export async function pairTerminal(code: string, typedName: string, now: () => Date = () => new Date()): Promise<void> {
  const answer = await cloudApi.auth.pairDevice({
    code,
    deviceName: deviceNameToSend(typedName),
    platform: platformName(),
    appVersion: APP_VERSION,
  });
  const device = pairedDeviceFrom(answer, now());
  await storeDevice(device);
  sessionStore.setState({ device, notice: null });
}
