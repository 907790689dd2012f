// Where the pairing is kept: the window's local storage, sealed by the host
// or the browser. Tests and the start-up wiring may choose others.
import { forgetPairedDevice, readPairedDevice, writePairedDevice, type DeviceStorage, type PairedDevice } from './pairedDevice';
import { defaultSealer, type SecretSealer } from './secretSealer';

export interface DeviceKeeping {
  storage: DeviceStorage;
  sealer: SecretSealer;
}

let keeping: DeviceKeeping | null = null;

function current(): DeviceKeeping {
  keeping ??= { storage: window.localStorage, sealer: defaultSealer() };
  return keeping;
}

export function setDeviceKeeping(next: DeviceKeeping): void {
  keeping = next;
}

export function loadStoredDevice(): Promise<PairedDevice | null> {
  const { storage, sealer } = current();
  return readPairedDevice(storage, sealer);
}

export function storeDevice(device: PairedDevice): Promise<void> {
  const { storage, sealer } = current();
  return writePairedDevice(storage, sealer, device);
}

export function removeStoredDevice(): void {
  forgetPairedDevice(current().storage);
}
