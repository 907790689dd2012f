// Which of the outlet's printers the counter itself prints on when it lays
// tickets out without the cloud service: this counter's bill printer and the
// KOT printer of each kitchen station.
import type { Printer } from '../../cloud/api/printing';
import type { KitchenStation, TerminalRecord } from '../../cloud/outlet/outletRecords';

export interface PrinterSetup {
  printers?: readonly Printer[] | null;
  stations?: readonly KitchenStation[] | null;
  terminal?: TerminalRecord | null;
}

// Inactive printers are never chosen; the rest in the order of their ids as text.
export function consideredPrinters(printers: readonly Printer[] | null | undefined): Printer[] {
  return (printers ?? [])
    .filter((printer) => printer.isActive)
    .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

function servesRole(printer: Printer, role: 'BILL' | 'KOT'): boolean {
  return printer.role === role || printer.role === 'BOTH';
}

function byId(printers: readonly Printer[], id: string | null | undefined): Printer | undefined {
  return id ? printers.find((printer) => printer.id === id) : undefined;
}

function billPrinterAmong(printers: readonly Printer[], terminal: TerminalRecord | null | undefined): Printer | null {
  const assigned = byId(printers, terminal?.assignedPrinterId);
  // A kitchen-only printer assigned to the counter must not get its bills.
  if (assigned && assigned.role !== 'KOT') return assigned;
  return (
    printers.find((printer) => printer.isDefaultBill) ?? printers.find((printer) => servesRole(printer, 'BILL')) ?? null
  );
}

export function billPrinter(setup: PrinterSetup): Printer | null {
  return billPrinterAmong(consideredPrinters(setup.printers), setup.terminal);
}

// The station's own printer, else its failover; else any kitchen printer;
// else the bill printer. An unknown station takes the same fallbacks.
export function stationKotPrinter(setup: PrinterSetup, stationId: string | null | undefined): Printer | null {
  const printers = consideredPrinters(setup.printers);
  const station = stationId ? setup.stations?.find((candidate) => candidate.id === stationId) : undefined;
  return (
    byId(printers, station?.defaultPrinterId) ??
    byId(printers, station?.failoverPrinterId) ??
    printers.find((printer) => servesRole(printer, 'KOT')) ??
    billPrinterAmong(printers, setup.terminal)
  );
}
