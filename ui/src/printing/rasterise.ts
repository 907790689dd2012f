// Regional-script lines drawn on a canvas as the print head sees them, for
// printers whose character set lacks the script.
import { packBitmap, type PixelRows } from './bitmapPacking';
import type { RegionalRasteriser } from './receiptRecords';

// The part of a 2D context the drawing uses (a fake one in tests).
export interface DrawingContext {
  fillStyle: string | CanvasGradient | CanvasPattern;
  font: string;
  textAlign: CanvasTextAlign;
  textBaseline: CanvasTextBaseline;
  fillRect(x: number, y: number, width: number, height: number): void;
  fillText(text: string, x: number, y: number, maxWidth?: number): void;
  getImageData(x: number, y: number, width: number, height: number): PixelRows;
}

// A fresh drawing surface of that many dots, or null when there is none.
export type DrawingSurfaces = (width: number, height: number) => DrawingContext | null;

const FONT_FAMILIES = '"Nirmala UI", "Noto Sans", "Mangal", sans-serif';
const FONT_PX = 24;
const LARGE_FONT_PX = 34;

export function printHeadDots(paperWidthMm: number): number {
  return paperWidthMm <= 58 ? 384 : 576;
}

export function regionalLineHeight(fontPx: number): number {
  return Math.ceil(fontPx * 1.35) + 4;
}

function canvasSurfaces(width: number, height: number): DrawingContext | null {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height).getContext('2d');
  if (typeof document === 'undefined') return null;
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas.getContext('2d');
}

export function createRegionalRasteriser(surfaces: DrawingSurfaces = canvasSurfaces): RegionalRasteriser {
  return (line, paperWidthMm) => {
    const fontPx = line.large ? LARGE_FONT_PX : FONT_PX;
    const width = printHeadDots(paperWidthMm);
    const height = regionalLineHeight(fontPx);
    try {
      const context = surfaces(width, height);
      if (!context) return null;
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, width, height);
      context.fillStyle = '#000000';
      context.font = `${fontPx}px ${FONT_FAMILIES}`;
      context.textAlign = 'left';
      context.textBaseline = 'middle';
      // maxWidth squeezes a line longer than the head instead of cutting it off.
      context.fillText(line.text, 0, height / 2, width);
      return packBitmap(context.getImageData(0, 0, width, height));
    } catch {
      return null; // a missing font or a refused canvas drops only this line
    }
  };
}

export const rasteriseRegionalLine: RegionalRasteriser = createRegionalRasteriser();
