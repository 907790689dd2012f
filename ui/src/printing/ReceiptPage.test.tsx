// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ReceiptPage } from './ReceiptPage';
import { baseFontSizeMm } from './receiptStyle';
import type { PrintDocument } from './receiptRecords';

afterEach(cleanup);

const goldenDir = resolve(import.meta.dirname, '../../../engine/tests/golden/receipts');

function golden(name: string): PrintDocument {
  return JSON.parse(readFileSync(resolve(goldenDir, `${name}.document.json`), 'utf8')) as PrintDocument;
}

const upiBill = golden('bill-58-dine-in-upi'); // 58 mm: dividers, large total, UPI QR
const liquorBill = golden('bill-80-inclusive-liquor'); // 80 mm: logo, e-bill QR
const regionalKot = golden('kot-58-big-regional'); // large regional lines

function renderPage(printDocument: PrintDocument, variant?: 'screen' | 'print'): HTMLElement {
  const { container } = render(<ReceiptPage printDocument={printDocument} variant={variant} />);
  return container.firstElementChild as HTMLElement;
}

function lineAt(page: HTMLElement, index: number): HTMLElement {
  return page.children[index] as HTMLElement;
}

describe('ReceiptPage', () => {
  it.each([
    ['bill-58-dine-in-upi', upiBill],
    ['bill-80-inclusive-liquor', liquorBill],
    ['kot-58-big-regional', regionalKot],
  ])('draws one element per line of %s', (_, printDocument) => {
    const page = renderPage(printDocument);
    expect(page.children).toHaveLength(printDocument.lines.length);
    printDocument.lines.forEach((line, index) => {
      if (line.qr || line.image || line.divider) return;
      expect.soft(lineAt(page, index).textContent, `line ${index}`).toBe(line.text);
    });
  });

  it('styles text lines by their alignment, weight and size', () => {
    const cases = [
      { name: 'large header', page: upiBill, index: 0, align: 'center', weight: '700', size: '2em' },
      { name: 'bold title', page: upiBill, index: 8, align: 'center', weight: '700', size: '' },
      { name: 'plain pair', page: upiBill, index: 26, align: 'left', weight: '400', size: '' },
      { name: 'large total on the left', page: upiBill, index: 35, align: 'left', weight: '700', size: '2em' },
      {
        name: 'large regional line, bold on screen',
        page: regionalKot,
        index: 9,
        align: 'left',
        weight: '700',
        size: '2em',
      },
      {
        name: 'right aligned',
        page: { ...upiBill, lines: [{ text: 'Thank you', align: 'right' as const }] },
        index: 0,
        align: 'right',
        weight: '400',
        size: '',
      },
    ];
    for (const { name, page, index, align, weight, size } of cases) {
      const line = lineAt(renderPage(page), index);
      expect.soft(line.style.textAlign, name).toBe(align);
      expect.soft(line.style.fontWeight, name).toBe(weight);
      expect.soft(line.style.fontSize, name).toBe(size);
    }
  });

  it('keeps leading spaces, and an empty line keeps its height with one space', () => {
    const page = renderPage({ ...upiBill, lines: [{ text: '' }, { text: '   - Raita' }] });
    expect(lineAt(page, 0).textContent).toBe(' ');
    expect(lineAt(page, 1).textContent).toBe('   - Raita');
    expect(lineAt(renderPage(regionalKot), 5).textContent).toBe('                25-12-2024 09:05');
  });

  it.each([
    { name: '58-mm', page: upiBill, index: 7, hyphens: 32 },
    { name: '80-mm', page: liquorBill, index: 6, hyphens: 48 },
  ])('draws a divider of the $name paper as widthChars hyphens', ({ page, index, hyphens }) => {
    expect(lineAt(renderPage(page), index).textContent).toBe('-'.repeat(hyphens));
  });

  it.each([
    { name: 'UPI payment', page: upiBill, index: 41 },
    { name: 'e-bill', page: liquorBill, index: 38 },
  ])('draws the $name QR as a centred 150-pixel symbol with 1.5 mm above and below', ({ page, index }) => {
    const line = lineAt(renderPage(page), index);
    expect(line.style.margin).toBe('1.5mm 0px');
    expect(line.style.textAlign).toBe('center');
    const svg = line.querySelector('svg');
    expect(svg?.getAttribute('width')).toBe('150');
    expect(svg?.getAttribute('height')).toBe('150');
    expect(svg?.querySelector('path')?.getAttribute('d')).toMatch(/^M1 1h7/); // a finder pattern inside the quiet zone
  });

  it('shows a payload that no QR symbol holds as text', () => {
    const page = renderPage({ ...upiBill, lines: [{ text: '', qr: true }] });
    expect(page.querySelector('svg')).toBeNull();
    expect(lineAt(page, 0).textContent).toBe(' ');
  });

  it('draws the logo centred, within the page and 25 mm, in greyscale', () => {
    const image = lineAt(renderPage(liquorBill), 0);
    expect(image.tagName).toBe('IMG');
    expect(image.getAttribute('src')).toBe('https://cdn.pantrova.test/logo/spice-route.png');
    expect(image.style).toMatchObject({
      margin: '0px auto',
      maxWidth: '100%',
      maxHeight: '25mm',
      filter: 'grayscale(1)',
    });
  });

  it.each([
    { name: '58-mm', page: upiBill, width: '48mm' },
    { name: '80-mm', page: liquorBill, width: '72mm' },
  ])('is the printable width of $name paper with 2.5-mm type', ({ page, width }) => {
    const element = renderPage(page);
    expect(element.style).toMatchObject({ width, fontSize: '2.5mm', lineHeight: '1.25', whiteSpace: 'pre-wrap' });
    expect(element.style).toMatchObject({
      color: 'rgb(0, 0, 0)',
      background: 'rgb(255, 255, 255)',
      margin: '0px auto',
    });
    expect(element.style.fontFamily).toMatch(/^"JetBrains Mono", .*monospace$/);
  });

  it.each([
    { variant: 'screen' as const, padding: '4mm' },
    { variant: 'print' as const, padding: '2mm 0px' },
  ])('pads the $variant page by $padding', ({ variant, padding }) => {
    expect(renderPage(upiBill, variant).style.padding).toBe(padding);
  });
});

describe('baseFontSizeMm', () => {
  it.each([
    { paperWidthMm: 58, widthChars: 32, size: 2.5 },
    { paperWidthMm: 80, widthChars: 48, size: 2.5 },
    { paperWidthMm: 80, widthChars: 32, size: 3.75 }, // a narrow document on wide paper
    { paperWidthMm: 58, widthChars: 16, size: 48 / 24 / 0.6 }, // never fewer than 24 characters across
  ])('$widthChars characters on $paperWidthMm-mm paper: $size mm', ({ paperWidthMm, widthChars, size }) => {
    expect(baseFontSizeMm({ paperWidthMm, widthChars })).toBeCloseTo(size, 9);
  });
});
