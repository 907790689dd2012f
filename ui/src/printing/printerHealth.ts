// What the last print attempt on each printer found, by printer id: the top
// bar shows it and reloads the printers' list when it changes.
import { create } from 'zustand';

export interface PrinterHealth {
  online: boolean;
  message: string | null;
  at: number;
}

export const usePrinterHealth = create<Record<string, PrinterHealth>>(() => ({}));

export function recordPrinterHealth(printerId: string, online: boolean, message: string | null, at = Date.now()): void {
  usePrinterHealth.setState((health) => ({ ...health, [printerId]: { online, message, at } }));
}

export function clearPrinterHealth(): void {
  usePrinterHealth.setState(() => ({}), true);
}
