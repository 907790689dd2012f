// The computer's pairing with its outlet, kept in local storage with the
// device token sealed (see secretSealer.ts) and opened again on reading.
import type { PairDeviceResponse } from '../cloud/api/auth';
import type { SecretSealer } from './secretSealer';

export const PAIRED_DEVICE_KEY = 'pantrova-pos-device';

export interface PairedDevice {
  deviceToken: string;
  terminal: { id: string; name: string };
  outlet: { id: string; outletName: string };
  tenantName: string;
  pairedAt: string;
}

export type DeviceStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export function pairedDeviceFrom(answer: PairDeviceResponse, pairedAt: Date): PairedDevice {
  return {
    deviceToken: answer.deviceToken,
    terminal: { id: answer.terminal.id, name: answer.terminal.name },
    outlet: { id: answer.outlet.id, outletName: answer.outlet.outletName },
    tenantName: answer.tenantName,
    pairedAt: pairedAt.toISOString(),
  };
}

function isStoredDevice(value: unknown): value is PairedDevice {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Partial<PairedDevice>;
  return (
    typeof record.deviceToken === 'string' &&
    record.deviceToken !== '' &&
    typeof record.outlet?.id === 'string' &&
    typeof record.terminal === 'object' &&
    record.terminal !== null
  );
}

// None when nothing valid is stored or the token cannot be opened here.
export async function readPairedDevice(storage: DeviceStorage, sealer: SecretSealer): Promise<PairedDevice | null> {
  let stored: unknown;
  try {
    stored = JSON.parse(storage.getItem(PAIRED_DEVICE_KEY) ?? 'null');
  } catch {
    return null;
  }
  if (!isStoredDevice(stored)) return null;
  try {
    const deviceToken = await sealer.open(stored.deviceToken);
    return deviceToken ? { ...stored, deviceToken } : null;
  } catch (error) {
    console.warn('[session] the saved pairing could not be opened', error instanceof Error ? error.message : '');
    return null;
  }
}

export async function writePairedDevice(storage: DeviceStorage, sealer: SecretSealer, device: PairedDevice): Promise<void> {
  const deviceToken = await sealer.seal(device.deviceToken);
  storage.setItem(PAIRED_DEVICE_KEY, JSON.stringify({ ...device, deviceToken }));
}

export function forgetPairedDevice(storage: DeviceStorage): void {
  try {
    storage.removeItem(PAIRED_DEVICE_KEY);
  } catch {
    // storage blocked: nothing was kept either
  }
}
