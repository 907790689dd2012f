import { create } from 'qrcode';
import { describe, expect, it } from 'vitest';
import { qrSymbol } from './qrSymbol';

// The dark modules that an SVG path of "M x y h n v1 h -n z" runs paints.
function paintedModules(path: string, size: number): boolean[] {
  const grid = Array<boolean>(size * size).fill(false);
  for (const run of path.matchAll(/M(\d+) (\d+)h(\d+)v1h-\d+z/g)) {
    const [x, y, length] = [Number(run[1]), Number(run[2]), Number(run[3])];
    for (let i = 0; i < length; i++) grid[y * size + x + i] = true;
  }
  return grid;
}

describe('qrSymbol', () => {
  it.each(['upi://pay?pa=cafe%40okbank&pn=Cafe&am=1234.50&cu=INR&tn=Bill%20A%2F12', 'https://e.example.in/b/AB12'])(
    'draws the error-correction-M symbol inside a one-module quiet zone: %s',
    (payload) => {
      const { modules } = create(payload, { errorCorrectionLevel: 'M' });
      const symbol = qrSymbol(payload);
      expect(symbol?.size).toBe(modules.size + 2);

      const expected = Array<boolean>((modules.size + 2) ** 2).fill(false);
      modules.data.forEach((dark, i) => {
        const [row, column] = [Math.floor(i / modules.size), i % modules.size];
        if (dark) expected[(row + 1) * (modules.size + 2) + column + 1] = true;
      });
      expect(paintedModules(symbol?.path ?? '', modules.size + 2)).toEqual(expected);
    },
  );

  it('gives nothing for a payload no symbol can hold', () => {
    expect(qrSymbol('')).toBeNull();
    expect(qrSymbol('x'.repeat(3000))).toBeNull();
  });
});
