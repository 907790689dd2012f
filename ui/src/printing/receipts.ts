// Bills and KOTs laid out by the engine, and print documents encoded into the
// receipt printer's bytes: the same code the cloud service runs, so a bill
// printed offline comes out as the online one would.
import { callEngine } from '../money/engine';
import type {
  BillPrintData,
  CutMode,
  KotPrintData,
  PrintDocument,
  PrintLine,
  ReceiptTemplate,
  RegionalBitmap,
  RegionalRasteriser,
} from './receiptRecords';

// What the layout takes from the call rather than from the template
// (absent: the template's paperWidthMm and autoCutMode).
export interface LayoutOptions {
  paperWidthMm?: number;
  cut?: CutMode;
}

// The bill's document, `beep` false.
export function billLayout(
  bill: BillPrintData,
  settings: ReceiptTemplate,
  options: LayoutOptions & { openDrawer?: boolean } = {},
): PrintDocument {
  return callEngine<PrintDocument>('bill-layout', { bill, settings, ...options });
}

// The KOT's document, `openDrawer` false.
export function kotLayout(
  kot: KotPrintData,
  settings: ReceiptTemplate,
  options: LayoutOptions & { beep?: boolean } = {},
): PrintDocument {
  return callEngine<PrintDocument>('kot-layout', { kot, settings, ...options });
}

// The encoder prints a regional line only from a bitmap; images and dividers
// win over the regional flag, so those are never drawn.
function drawnAsBitmap(line: PrintLine): boolean {
  return line.regional === true && !line.image && !line.divider;
}

function regionalBitmaps(document: PrintDocument, rasterise: RegionalRasteriser): Record<string, RegionalBitmap> {
  const bitmaps: Record<string, RegionalBitmap> = {};
  document.lines.forEach((line, index) => {
    if (!drawnAsBitmap(line)) return;
    const bitmap = rasterise(line, document.paperWidthMm);
    if (bitmap) bitmaps[index] = bitmap; // a line that could not be drawn is left out
  });
  return bitmaps;
}

// The ESC/POS bytes in standard Base64, as the raw print commands take them.
// Copies are clamped to 1…5. Without a rasteriser regional lines are left out.
// RangeError "QR payload too long" for a QR payload over 700 bytes.
export function encodeEscPos(document: PrintDocument, copies = 1, rasterise?: RegionalRasteriser): string {
  const bitmaps = rasterise ? regionalBitmaps(document, rasterise) : undefined;
  return callEngine<{ base64: string }>('encode-escpos', { document, copies, bitmaps }).base64;
}

// A bill laid out and encoded in one call, for printing it at once: the
// printer's bytes in Base64 (as encodeEscPos gives them) with the document
// for a preview. A bill has no regional lines, so it needs no rasteriser.
// RangeError "QR payload too long" for a QR payload over 700 bytes.
export function billEscPos(
  bill: BillPrintData,
  settings: ReceiptTemplate,
  options: LayoutOptions & { openDrawer?: boolean; copies?: number } = {},
): { base64: string; document: PrintDocument } {
  return callEngine<{ base64: string; document: PrintDocument }>('bill-escpos', { bill, settings, ...options });
}

// The same bill's printer bytes alone (Base64), for printing without a preview.
export function billEscPosBytes(
  bill: BillPrintData,
  settings: ReceiptTemplate,
  options: LayoutOptions & { openDrawer?: boolean; copies?: number } = {},
): string {
  return callEngine<{ base64: string }>('bill-escpos', { bill, settings, ...options, bytesOnly: true }).base64;
}

export interface UpiPayment {
  vpa: string | null | undefined; // the payee's UPI address
  payeeName: string;
  amount: number; // rupees
  billNumber: string | number;
}

// The "upi://pay?…" link for the bill's QR code; null when there is no VPA or
// nothing to pay.
export function upiLink(payment: UpiPayment): string | null {
  return callEngine<{ link: string | null }>('upi-link', payment).link;
}
