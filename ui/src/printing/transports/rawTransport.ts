// Sends ready-made receipt-printer bytes to a printer by its connection: a
// network printer over raw TCP, an installed one (or one driven by its queue
// name) through the operating system's spooler. Both go through the host.
import { DEFAULT_PRINT_TIMEOUT_MS, printRawOs, printRawTcp, type RawOsPrint, type RawTcpPrint } from '../../bridge/hostPrinting';
import { DEFAULT_PRINTER_PORT, type PrintTarget } from '../printJobs';

export interface RawPrintHost {
  printRawTcp(request: RawTcpPrint): Promise<void>;
  printRawOs(request: RawOsPrint): Promise<void>;
}

export const desktopRawPrintHost: RawPrintHost = {
  printRawTcp: (request) => printRawTcp(request),
  printRawOs: (request) => printRawOs(request),
};

// A printer record carries the same connection fields as a job's target.
export type RawConnection = Pick<PrintTarget, 'connectionType' | 'ipAddress' | 'port' | 'deviceAddress'>;

// Rejects with the host's sentence, or with one of ours when the printer
// cannot be driven from here at all.
export async function sendRawBytes(
  connection: RawConnection,
  dataBase64: string,
  host: RawPrintHost = desktopRawPrintHost,
): Promise<void> {
  switch (connection.connectionType) {
    case 'LAN_TCP': {
      const address = connection.ipAddress?.trim();
      if (!address) throw new Error('Printer IP address is not configured');
      await host.printRawTcp({
        host: address,
        port: connection.port || DEFAULT_PRINTER_PORT,
        dataBase64,
        timeoutMs: DEFAULT_PRINT_TIMEOUT_MS,
      });
      return;
    }
    case 'USB':
    case 'BLUETOOTH': {
      // The queue name goes to the spooler exactly as the owner typed it.
      const queue = connection.deviceAddress;
      if (!queue?.trim()) throw new Error('Printer queue name is not configured');
      await host.printRawOs({ printerName: queue, dataBase64 });
      return;
    }
    default:
      throw new Error(`${connection.connectionType} printers cannot be driven from this terminal`);
  }
}
