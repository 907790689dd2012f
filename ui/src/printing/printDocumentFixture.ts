// A small print document for the printing tests: its first line names it.
import type { PrintDocument, PrintLine } from './receiptRecords';

export function printDocumentOf(text: string, paperWidthMm = 80, moreLines: PrintLine[] = []): PrintDocument {
  return {
    widthChars: paperWidthMm <= 58 ? 32 : 48,
    paperWidthMm,
    lines: [{ text, align: 'center' }, ...moreLines],
    cut: 'PARTIAL',
    openDrawer: false,
    beep: false,
  };
}
