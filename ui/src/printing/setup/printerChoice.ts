// What the printer set-up offers and what it saves: the installed printers
// worth choosing for bills, the typed network address, and the one printer
// the outlet gets for bills and KOTs alike.
import type { NewPrinter } from '../../cloud/api/printing';
import type { OsPrinter } from '../../bridge/hostPrinting';

export const SETUP_PRINTER_PORT = 9100;
export const PRINTER_NAME_MAX_CHARS = 60;
export const NETWORK_PRINTER_NAME = 'Bill printer';
export const IP_ADDRESS_MAX_LENGTH = 15;
export const PAPER_WIDTHS_MM = [80, 58] as const;
export type PaperWidthMm = (typeof PAPER_WIDTHS_MM)[number];

// Printers that make files or faxes, never paper at the counter.
const VIRTUAL_PRINTER_WORDS = ['pdf', 'xps', 'onenote', 'fax', 'document writer', 'send to'];

export function isVirtualPrinter(name: string): boolean {
  const lower = name.toLowerCase();
  return VIRTUAL_PRINTER_WORDS.some((word) => lower.includes(word));
}

// The default printer first, the others by name.
export function choosableOsPrinters(printers: readonly OsPrinter[]): OsPrinter[] {
  return printers
    .filter((printer) => !isVirtualPrinter(printer.name))
    .sort((a, b) => Number(b.isDefault) - Number(a.isDefault) || a.name.localeCompare(b.name));
}

// Only digits and points can be typed, up to the length of the longest address.
export function typedIpAddress(text: string): string {
  return text.replace(/[^0-9.]/g, '').slice(0, IP_ADDRESS_MAX_LENGTH);
}

export function isValidIpAddress(text: string): boolean {
  return /^\d{1,3}(\.\d{1,3}){3}$/.test(text.trim());
}

export type PrinterChoice = { kind: 'windows'; printerName: string } | { kind: 'network'; ipAddress: string };

// Cut by characters, never through a character that takes two code units.
function cutToChars(text: string, max: number): string {
  return Array.from(text).slice(0, max).join('');
}

export function newPrinterFor(choice: PrinterChoice, paperWidthMm: PaperWidthMm): NewPrinter {
  const windows = choice.kind === 'windows';
  return {
    name: windows ? cutToChars(choice.printerName, PRINTER_NAME_MAX_CHARS) : NETWORK_PRINTER_NAME,
    connectionType: windows ? 'USB' : 'LAN_TCP',
    deviceAddress: windows ? choice.printerName : null,
    ipAddress: windows ? null : choice.ipAddress.trim(),
    port: SETUP_PRINTER_PORT,
    paperWidthMm,
    cutMode: 'PARTIAL',
    role: 'BOTH',
    isDefaultBill: true,
    isActive: true,
  };
}
