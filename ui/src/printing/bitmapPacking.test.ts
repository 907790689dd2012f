import { describe, expect, it } from 'vitest';
import { bytesToBase64, packBitmap, packDots, type PixelRows } from './bitmapPacking';

// Rows of red values (green and blue set to the opposite, alpha opaque), so that
// only the red channel can decide a dot.
function pixelsOf(rows: readonly (readonly number[])[]): PixelRows {
  const width = rows[0]?.length ?? 0;
  const data = new Uint8ClampedArray(width * rows.length * 4);
  rows.forEach((row, y) =>
    row.forEach((red, x) => {
      data.set([red, 255 - red, 255 - red, 255], (y * width + x) * 4);
    }),
  );
  return { width, height: rows.length, data };
}

const W = 255; // white
const B = 0; // black

describe('packDots', () => {
  const cases: { name: string; rows: number[][]; bytes: number[] }[] = [
    { name: 'leftmost dot is the highest bit', rows: [[B, W, W, W, W, W, W, W]], bytes: [0x80] },
    { name: 'rightmost dot of a byte is the lowest bit', rows: [[W, W, W, W, W, W, W, B]], bytes: [0x01] },
    {
      name: 'a 10-dot row takes 2 bytes, the second padded with white',
      rows: [[B, W, W, W, W, W, W, W, B, B]],
      bytes: [0x80, 0xc0],
    },
    { name: 'red 127 is black, red 128 is white', rows: [[127, 128, 127, 128, 0, 255, 1, 254]], bytes: [0xaa] },
    { name: 'an all-white row packs to zeros', rows: [Array<number>(9).fill(W)], bytes: [0, 0] },
    {
      name: 'rows follow one another, each starting on a new byte',
      rows: [
        [B, W, W, W, W, W, W, W, W, B],
        [W, B, W, W, W, W, W, W, B, W],
      ],
      bytes: [0x80, 0x40, 0x40, 0x80],
    },
  ];

  it.each(cases)('$name', ({ rows, bytes }) => {
    expect([...packDots(pixelsOf(rows))]).toEqual(bytes);
  });
});

describe('packBitmap', () => {
  it('keeps the size in dots and encodes the packed rows in standard Base64', () => {
    const bitmap = packBitmap(pixelsOf([[B, B, B, B, B, B, B, B, B, W, W, W]]));
    expect(bitmap).toEqual({ width: 12, height: 1, base64: '/4A=' });
  });

  it('encodes large bitmaps in one piece', () => {
    // More bytes than one fromCharCode chunk: the pieces must join seamlessly.
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) & 0xff);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
  });
});
