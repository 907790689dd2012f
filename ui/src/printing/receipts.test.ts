import { describe, expect, it } from 'vitest';
import { callEngineOnText, callEngineRaw } from '../money/engine';
import { encodeEscPos, upiLink } from './receipts';
import type { PrintDocument, PrintLine, RegionalBitmap, RegionalRasteriser } from './receiptRecords';

const ESC = 27;
const GS = 29;
const INIT = [ESC, 64];
const LEFT = [ESC, 97, 0];
const FEED = [ESC, 100, 4];

function bytesOf(base64: string): number[] {
  return [...Buffer.from(base64, 'base64')];
}

function textLine(text: string): number[] {
  return [...LEFT, ...Buffer.from(text, 'latin1'), 10, ...LEFT];
}

function documentOf(lines: PrintLine[]): PrintDocument {
  return { widthChars: 32, paperWidthMm: 58, lines, cut: 'NONE', openDrawer: false, beep: false };
}

describe('encodeEscPos with a regional rasteriser', () => {
  const lines: PrintLine[] = [
    { text: 'Dal' },
    { text: 'दाल मखनी', regional: true },
    { text: 'ಮಸಾಲೆ', regional: true }, // the rasteriser cannot draw this one
    { text: 'https://cdn.example.in/logo.png', image: true, regional: true },
    { text: 'Naan' },
    { text: 'पनीर', regional: true, large: true },
  ];
  const dal: RegionalBitmap = {
    width: 10,
    height: 2,
    base64: Buffer.from([0xff, 0xc0, 0x80, 0x40]).toString('base64'),
  };
  const paneer: RegionalBitmap = { width: 8, height: 1, base64: Buffer.from([0x81]).toString('base64') };

  function recordingRasteriser(asked: { text: string; paper: number }[]): RegionalRasteriser {
    return (line, paperWidthMm) => {
      asked.push({ text: line.text, paper: paperWidthMm });
      if (line.text === 'दाल मखनी') return dal;
      if (line.text === 'पनीर') return paneer;
      return null;
    };
  }

  it('prints each drawn line as a raster image in its place and leaves out the one that failed', () => {
    const asked: { text: string; paper: number }[] = [];
    const bytes = bytesOf(encodeEscPos(documentOf(lines), 1, recordingRasteriser(asked)));

    expect(asked).toEqual([
      { text: 'दाल मखनी', paper: 58 },
      { text: 'ಮಸಾಲೆ', paper: 58 },
      { text: 'पनीर', paper: 58 },
    ]);
    expect(bytes).toEqual([
      ...INIT,
      ...textLine('Dal'),
      ...[...LEFT, GS, 118, 48, 0, 2, 0, 2, 0, 0xff, 0xc0, 0x80, 0x40],
      ...textLine('Naan'),
      ...[...LEFT, GS, 118, 48, 0, 1, 0, 1, 0, 0x81],
      ...FEED,
      ...INIT,
    ]);
  });

  it('leaves every regional line out without a rasteriser', () => {
    const bytes = bytesOf(encodeEscPos(documentOf(lines)));
    expect(bytes).toEqual([...INIT, ...textLine('Dal'), ...textLine('Naan'), ...FEED, ...INIT]);
  });

  it('refuses a bitmap whose bytes do not fill its rows', () => {
    const short: RegionalRasteriser = () => ({
      width: 16,
      height: 2,
      base64: Buffer.from([1, 2, 3]).toString('base64'),
    });
    expect(() => encodeEscPos(documentOf([{ text: 'दाल', regional: true }]), 1, short)).toThrow(TypeError);
  });
});

describe('encodeEscPos', () => {
  it('prints the lines once per copy, clamped to 1 to 5 copies', () => {
    const copy = [...textLine('KOT 7'), ...FEED, ...INIT];
    for (const [asked, printed] of [
      [0, 1],
      [3, 3],
      [9, 5],
    ] as const) {
      const bytes = bytesOf(encodeEscPos(documentOf([{ text: 'KOT 7' }]), asked));
      expect(bytes, `${asked} copies`).toEqual([...INIT, ...Array.from({ length: printed }, () => copy).flat()]);
    }
  });

  it('fails with a RangeError for a QR payload over 700 bytes', () => {
    const qr = (length: number) => documentOf([{ text: 'x'.repeat(length), qr: true }]);
    expect(() => encodeEscPos(qr(700))).not.toThrow();
    expect(() => encodeEscPos(qr(701))).toThrow(new RangeError('QR payload too long'));
  });
});

describe('upiLink', () => {
  it.each([
    {
      name: 'amount with two-digit paise and an encoded bill number',
      payment: { vpa: ' cafe@okbank ', payeeName: "Raju's (Cafe)", amount: 1234.5, billNumber: 'A/12' },
      link: 'upi://pay?pa=cafe%40okbank&pn=Raju%27s%20%28Cafe%29&am=1234.50&cu=INR&tn=Bill%20A%2F12',
    },
    {
      name: 'numeric bill number',
      payment: { vpa: 'x@y', payeeName: 'X', amount: 5, billNumber: 42 },
      link: 'upi://pay?pa=x%40y&pn=X&am=5.00&cu=INR&tn=Bill%2042',
    },
    { name: 'no VPA', payment: { vpa: '  ', payeeName: 'X', amount: 5, billNumber: '1' }, link: null },
    { name: 'missing VPA', payment: { vpa: null, payeeName: 'X', amount: 5, billNumber: '1' }, link: null },
    { name: 'nothing to pay', payment: { vpa: 'x@y', payeeName: 'X', amount: 0.004, billNumber: '1' }, link: null },
  ])('$name', ({ payment, link }) => {
    expect(upiLink(payment)).toBe(link);
  });
});

// Callers holding the JSON text already (the benchmark, a cloud print job)
// hand it over as it is: the text carries its byte length, not a terminator.
describe('calls on JSON text', () => {
  it('answer as the value written out does, text beyond ASCII included', () => {
    const payment = { vpa: 'cafe@okbank', payeeName: 'चाय ₹ "Cafe"', amount: 99.9, billNumber: 'A/1' };
    expect(callEngineOnText('upi-link', JSON.stringify(payment))).toEqual(callEngineRaw('upi-link', payment));
    expect(callEngineOnText('upi-link', JSON.stringify(payment))).toEqual({
      status: 'ok',
      answer: { link: upiLink(payment) },
    });
  });

  // The page may cut a dish name in the middle of an emoji; JSON.stringify
  // writes the lone half as an escape, and the bill must still print.
  it('read a text cut in the middle of an emoji, printing the broken half as "?"', () => {
    const name = 'Cake 🎂'.slice(0, 6);
    const bill = { paperWidthMm: 58, settings: {}, bill: { lines: [{ name, quantity: 1, gross: 20 }] } };
    expect(JSON.stringify(bill)).toContain('\\ud83c');
    const reply = callEngineRaw('bill-escpos', bill);
    expect(reply.status).toBe('ok');
    const { base64 } = reply.answer as { base64: string };
    expect(Buffer.from(base64, 'base64').toString('latin1')).toContain('Cake ?');
  });

  it('refuse text that is not JSON, even when a valid prefix ends early', () => {
    expect(callEngineOnText('upi-link', '{"vpa": "x@y"}\u0000garbage')).toEqual({
      status: 'input',
      answer: { error: { kind: 'input', message: 'Input is not valid JSON' } },
    });
  });
});
