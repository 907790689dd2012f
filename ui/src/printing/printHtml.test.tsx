// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { printPageHtml } from './printHtml';
import type { PrintDocument } from './receiptRecords';

function documentOf(paperWidthMm: number, texts: string[]): PrintDocument {
  return {
    widthChars: paperWidthMm <= 58 ? 32 : 48,
    paperWidthMm,
    lines: texts.map((text) => ({ text, align: 'center' as const })),
    cut: 'PARTIAL',
    openDrawer: false,
    beep: false,
  };
}

function parse(html: string): Document {
  return new DOMParser().parseFromString(html, 'text/html');
}

describe('printPageHtml', () => {
  it('is a standalone page titled "Print" as wide as the widest paper', () => {
    const html = printPageHtml([documentOf(58, ['KOT 12']), documentOf(80, ['TAX INVOICE'])]);
    expect(html.startsWith('<!doctype html>')).toBe(true);
    const page = parse(html);
    expect(page.title).toBe('Print');
    expect(page.querySelector('style')?.textContent).toContain('body{width:80mm}');
    expect(page.querySelector('style')?.textContent).toContain('@page{margin:0}');
  });

  it('puts every document on a sheet of its own, with a page break between sheets', () => {
    const page = parse(
      printPageHtml([documentOf(58, ['KOT 12']), documentOf(58, ['KOT 13']), documentOf(80, ['Bill'])]),
    );
    const sheets = [...page.body.children] as HTMLElement[];
    expect(sheets.map((sheet) => sheet.textContent)).toEqual(['KOT 12', 'KOT 13', 'Bill']);
    expect(sheets.map((sheet) => sheet.style.breakAfter)).toEqual(['page', 'page', '']);
    // Each sheet is the print variant of the page: paper before and after only.
    expect(sheets.map((sheet) => (sheet.firstElementChild as HTMLElement).style.padding)).toEqual([
      '2mm 0px',
      '2mm 0px',
      '2mm 0px',
    ]);
  });

  it('keeps the text of the receipt as text, not as markup', () => {
    const page = parse(printPageHtml([documentOf(80, ['<b>Dal & Roti</b>'])]));
    expect(page.body.textContent).toBe('<b>Dal & Roti</b>');
    expect(page.querySelector('b')).toBeNull();
  });

  it('draws QR codes in the page at once', () => {
    const qrBill = documentOf(80, ['Scan to pay with any UPI app']);
    qrBill.lines.push({ text: 'upi://pay?pa=cafe%40okbank&am=10.00', align: 'center', qr: true });
    const page = parse(printPageHtml([qrBill, qrBill]));
    expect(page.querySelectorAll('svg[data-qr] path')).toHaveLength(2);
  });
});
