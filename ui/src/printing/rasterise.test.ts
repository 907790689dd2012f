// The drawing itself needs a real canvas with the fonts (the browser end-to-end
// tests); here a fake context records what the rasteriser asks of it.
import { describe, expect, it } from 'vitest';
import type { PixelRows } from './bitmapPacking';
import { createRegionalRasteriser, type DrawingContext } from './rasterise';

interface Drawing {
  surface?: { width: number; height: number };
  texts: { text: string; x: number; y: number; maxWidth?: number; font: string; baseline: string; fill: unknown }[];
  background?: { rect: number[]; fill: unknown };
}

// Paints the first dot of every row black wherever text was drawn.
function fakeSurfaces(drawing: Drawing, fail?: 'no-context' | 'throws') {
  return (width: number, height: number): DrawingContext | null => {
    drawing.surface = { width, height };
    if (fail === 'no-context') return null;
    const context: DrawingContext = {
      fillStyle: '',
      font: '',
      textAlign: 'start',
      textBaseline: 'alphabetic',
      fillRect(x, y, w, h) {
        drawing.background = { rect: [x, y, w, h], fill: context.fillStyle };
      },
      fillText(text, x, y, maxWidth) {
        if (fail === 'throws') throw new Error('no font');
        drawing.texts.push({
          text,
          x,
          y,
          maxWidth,
          font: context.font,
          baseline: context.textBaseline,
          fill: context.fillStyle,
        });
      },
      getImageData(x, y, w, h): PixelRows {
        expect([x, y, w, h]).toEqual([0, 0, width, height]);
        const data = new Uint8ClampedArray(w * h * 4).fill(255);
        if (drawing.texts.length > 0) for (let row = 0; row < h; row++) data[row * w * 4] = 0;
        return { width: w, height: h, data };
      },
    };
    return context;
  };
}

const FONTS = '"Nirmala UI", "Noto Sans", "Mangal", sans-serif';

describe('regional-line rasteriser', () => {
  const cases = [
    { name: '58-mm paper, normal line', paper: 58, large: false, width: 384, height: 37, font: `24px ${FONTS}` },
    { name: '58-mm paper, large line', paper: 58, large: true, width: 384, height: 50, font: `34px ${FONTS}` },
    { name: '80-mm paper, normal line', paper: 80, large: false, width: 576, height: 37, font: `24px ${FONTS}` },
    { name: '80-mm paper, large line', paper: 80, large: true, width: 576, height: 50, font: `34px ${FONTS}` },
  ];

  it.each(cases)('$name: head-wide canvas, font and vertical centre', ({ paper, large, width, height, font }) => {
    const drawing: Drawing = { texts: [] };
    const bitmap = createRegionalRasteriser(fakeSurfaces(drawing))(
      { text: 'पनीर टिक्का', regional: true, large },
      paper,
    );

    expect(drawing.surface).toEqual({ width, height });
    expect(drawing.background).toEqual({ rect: [0, 0, width, height], fill: '#ffffff' });
    expect(drawing.texts).toEqual([
      { text: 'पनीर टिक्का', x: 0, y: height / 2, maxWidth: width, font, baseline: 'middle', fill: '#000000' },
    ]);
    // The canvas's dots come back packed: the first dot of every row black.
    const bytesPerRow = width / 8;
    const expected = new Uint8Array(bytesPerRow * height);
    for (let row = 0; row < height; row++) expected[row * bytesPerRow] = 0x80;
    expect(bitmap).toEqual({ width, height, base64: Buffer.from(expected).toString('base64') });
  });

  it.each(['no-context', 'throws'] as const)('gives no bitmap when drawing fails (%s)', (fail) => {
    const drawing: Drawing = { texts: [] };
    expect(createRegionalRasteriser(fakeSurfaces(drawing, fail))({ text: 'ಮಸಾಲೆ', regional: true }, 58)).toBeNull();
  });

  it('gives no bitmap where there is no canvas at all', () => {
    // Vitest runs this file in Node: neither OffscreenCanvas nor a document.
    expect(createRegionalRasteriser()({ text: 'ಮಸಾಲೆ', regional: true }, 80)).toBeNull();
  });
});
