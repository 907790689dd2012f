// Printing laid out on this counter without the cloud service: each document
// straight to its printer, then to that printer's failover, and whatever no
// printer took through the print dialog, all together after the others.
import { isDesktopHost } from '../bridge/host';
import type { Printer } from '../cloud/api/printing';
import type { OutletData } from '../cloud/outlet/outletRecords';
import { printInDialog, type PrintInDialog } from './dialog/printDialog';
import { printsInBrowser } from './printMode';
import { rasteriseRegionalLine } from './rasterise';
import type { PrintDocument } from './receiptRecords';
import { encodeEscPos } from './receipts';
import { consideredPrinters } from './routing/printerRouting';
import { hostErrorText } from './transports/hostErrorText';
import { desktopRawPrintHost, sendRawBytes, type RawPrintHost } from './transports/rawTransport';

export interface LocalPrint {
  document: PrintDocument;
  printer: Printer | null;
}

export interface LocalPrintingPorts {
  inDesktopHost(): boolean;
  rawHost: RawPrintHost;
  encode(document: PrintDocument): string;
  printInDialog: PrintInDialog;
}

const DRIVEN_RAW = ['LAN_TCP', 'USB', 'BLUETOOTH'];

export function printerDidNotAnswer(printer: Printer): string {
  return `${printer.name} did not answer`;
}

export function createLocalPrinting(ports: LocalPrintingPorts) {
  // Any printer that cannot take raw bytes from here counts as not answering.
  const sendTo = async (printer: Printer, document: PrintDocument): Promise<boolean> => {
    if (!ports.inDesktopHost() || !DRIVEN_RAW.includes(printer.connectionType)) return false;
    try {
      await sendRawBytes(printer, ports.encode(document), ports.rawHost);
      return true;
    } catch (error) {
      console.warn(`[print] ${printer.name} did not take the ticket: ${hostErrorText(error)}`);
      return false;
    }
  };

  // The problems, one text each, for the caller to show as error toasts.
  return async function printLocally(data: Pick<OutletData, 'printers' | 'outlet'>, prints: readonly LocalPrint[]): Promise<string[]> {
    const browserMode = printsInBrowser(data.outlet.settings?.printMode);
    const active = consideredPrinters(data.printers);
    const problems: string[] = [];
    const forDialog: PrintDocument[] = [];
    // One after another, so the tickets come out in the order given.
    for (const { document, printer } of prints) {
      if (!printer || browserMode) {
        forDialog.push(document);
        continue;
      }
      if (await sendTo(printer, document)) continue;
      const failover = printer.failoverPrinterId
        ? active.find((candidate) => candidate.id === printer.failoverPrinterId && candidate.id !== printer.id)
        : undefined;
      if (failover && (await sendTo(failover, document))) continue;
      if (ports.inDesktopHost()) problems.push(printerDidNotAnswer(printer));
      forDialog.push(document);
    }
    try {
      await ports.printInDialog(forDialog);
    } catch (error) {
      problems.push(hostErrorText(error));
    }
    return problems;
  };
}

export const printLocally = createLocalPrinting({
  inDesktopHost: () => isDesktopHost(),
  rawHost: desktopRawPrintHost,
  encode: (document) => encodeEscPos(document, 1, rasteriseRegionalLine),
  printInDialog,
});
