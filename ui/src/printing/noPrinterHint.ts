// The hint given the first time something printed because the outlet has no
// printer for it: once per run of the counter, so a busy counter is not nagged.
// Who may set printers up, and how their setup opens, the session tells it.
import { showToast } from '../components/toasts';

export const NO_PRINTER_TITLE = 'No printer is connected yet';
export const NO_PRINTER_BODY = 'The owner can choose one here: printer button at the top.';
export const NO_PRINTER_TOAST_MS = 10_000;

export interface NoPrinterHintPorts {
  // The signed-in user has CAN_MANAGE_DEVICES.
  canManageDevices(): boolean;
  openPrinterSetup(): void;
}

export interface NoPrinterHint {
  give(): void;
  configure(ports: NoPrinterHintPorts | null): void;
}

export function createNoPrinterHint(toast: typeof showToast = showToast): NoPrinterHint {
  let given = false;
  let ports: NoPrinterHintPorts | null = null;
  return {
    give() {
      if (given) return;
      given = true;
      if (ports?.canManageDevices()) {
        ports.openPrinterSetup();
        return;
      }
      toast({ level: 'info', title: NO_PRINTER_TITLE, body: NO_PRINTER_BODY, durationMs: NO_PRINTER_TOAST_MS });
    },
    configure(next) {
      ports = next;
    },
  };
}

export const noPrinterHint = createNoPrinterHint();
