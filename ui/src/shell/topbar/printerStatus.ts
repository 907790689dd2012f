// Which printers answer, as this counter last saw them.
import type { PrinterHealth } from '../../printing/printerHealth';
import type { Printer } from '../../cloud/api/printing';

export interface PrinterLine {
  id: string;
  name: string;
  ready: boolean;
  message: string | null;
}

// The last print attempt here wins over the service's word.
export function printerLines(printers: readonly Printer[], health: Readonly<Record<string, PrinterHealth>>): PrinterLine[] {
  return printers
    .filter((printer) => printer.isActive)
    .map((printer) => {
      const seen = health[printer.id];
      return {
        id: printer.id,
        name: printer.name,
        ready: seen ? seen.online : printer.isOnline !== false,
        message: seen?.message ?? null,
      };
    });
}

export function printersButtonName(lines: readonly PrinterLine[]): string {
  if (lines.length === 0) return 'No printer connected';
  const offline = lines.filter((line) => !line.ready).length;
  return offline > 0 ? `${offline} printer(s) offline` : 'Printers';
}
