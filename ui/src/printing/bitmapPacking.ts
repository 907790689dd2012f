// Canvas pixels to the print head's raster rows: one bit per dot, ceil(width / 8)
// bytes a row, the leftmost dot in the highest bit, a set bit printing black.
import type { RegionalBitmap } from './receiptRecords';

// What a canvas's getImageData gives: RGBA, four bytes a pixel, rows top to bottom.
export interface PixelRows {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

// Below this red value a dot prints black (the text is drawn black on white).
const BLACK_BELOW_RED = 128;

export function packDots(pixels: PixelRows): Uint8Array {
  const bytesPerRow = Math.ceil(pixels.width / 8);
  const packed = new Uint8Array(bytesPerRow * pixels.height);
  for (let y = 0; y < pixels.height; y++) {
    for (let x = 0; x < pixels.width; x++) {
      const red = pixels.data[(y * pixels.width + x) * 4] ?? 255;
      if (red >= BLACK_BELOW_RED) continue;
      const index = y * bytesPerRow + (x >> 3);
      packed[index] = (packed[index] ?? 0) | (0x80 >> (x & 7));
    }
  }
  return packed;
}

// Standard Base64 with padding, as the engine reads it.
export function bytesToBase64(bytes: Uint8Array): string {
  const chunk = 0x8000; // keeps the argument list of fromCharCode short
  let binary = '';
  for (let start = 0; start < bytes.length; start += chunk) {
    binary += String.fromCharCode(...bytes.subarray(start, start + chunk));
  }
  return btoa(binary);
}

export function packBitmap(pixels: PixelRows): RegionalBitmap {
  return { width: pixels.width, height: pixels.height, base64: bytesToBase64(packDots(pixels)) };
}
