// Sizes and styles of a print document shown as HTML: the page is as wide as the
// printer's printable area, and the font is sized so that widthChars monospaced
// characters fill it.
import type { CSSProperties } from 'react';
import type { PrintDocument, PrintLine } from './receiptRecords';

// On screen the page gets a margin of paper all round; the print dialog only
// needs a little paper before and after.
export type ReceiptVariant = 'screen' | 'print';

export const QR_SIZE_PX = 150;

const MONOSPACE = '"JetBrains Mono", ui-monospace, SFMono-Regular, Menlo, Consolas, "Liberation Mono", monospace';
// Width of one monospaced character as a share of the font size.
const CHARACTER_WIDTH_EM = 0.6;

export function printableWidthMm(paperWidthMm: number): number {
  return paperWidthMm <= 58 ? 48 : 72;
}

export function baseFontSizeMm(document: Pick<PrintDocument, 'paperWidthMm' | 'widthChars'>): number {
  return printableWidthMm(document.paperWidthMm) / Math.max(24, document.widthChars) / CHARACTER_WIDTH_EM;
}

function mm(value: number): string {
  return `${Number(value.toFixed(3))}mm`;
}

export function pageStyle(document: PrintDocument, variant: ReceiptVariant): CSSProperties {
  return {
    boxSizing: 'content-box',
    width: mm(printableWidthMm(document.paperWidthMm)),
    margin: '0 auto',
    padding: variant === 'print' ? '2mm 0' : '4mm',
    background: '#ffffff',
    color: '#000000',
    fontFamily: MONOSPACE,
    fontSize: mm(baseFontSizeMm(document)),
    lineHeight: 1.25,
    whiteSpace: 'pre-wrap',
    overflowWrap: 'anywhere',
  };
}

export function textLineStyle(line: PrintLine): CSSProperties {
  return {
    textAlign: line.align ?? 'left',
    fontWeight: line.bold || line.large ? 700 : 400,
    ...(line.large ? { fontSize: '2em' } : {}),
  };
}

export const qrLineStyle: CSSProperties = { margin: '1.5mm 0', textAlign: 'center' };

export const imageLineStyle: CSSProperties = {
  display: 'block',
  margin: '0 auto',
  maxWidth: '100%',
  maxHeight: '25mm',
  filter: 'grayscale(1)',
};
