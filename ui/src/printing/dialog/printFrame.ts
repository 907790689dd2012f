// The invisible frame that carries one print request: its own document with
// every sheet of the batch, waiting until its QR codes are drawn.
import { printPageHtml } from '../printHtml';
import { qrSymbol } from '../qrSymbol';
import type { PrintDocument } from '../receiptRecords';

// Display frames: at least this many pass before the dialog opens, so the
// sheets are laid out; at most the longer count when a QR code never shows.
export const MIN_FRAMES_BEFORE_PRINT = 3;
export const MAX_FRAMES_BEFORE_PRINT = 90;

export type NextFrame = (callback: () => void) => void;

// QR lines whose payload fits a symbol; the others print as text.
export function expectedQrCodes(documents: readonly PrintDocument[]): number {
  return documents.reduce(
    (count, printDocument) =>
      count + printDocument.lines.filter((line) => line.qr && qrSymbol(line.text) !== null).length,
    0,
  );
}

export function drawnQrCodes(frameDocument: Document): number {
  return frameDocument.querySelectorAll('svg[data-qr] path[d]').length;
}

export function openPrintFrame(host: Document, documents: readonly PrintDocument[]): HTMLIFrameElement {
  const frame = host.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  // Out of sight but laid out: a frame that is not displayed prints blank.
  frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;opacity:0;pointer-events:none';
  host.body.appendChild(frame);
  const frameDocument = frame.contentDocument;
  if (!frameDocument) {
    frame.remove();
    throw new Error('The print page could not be prepared');
  }
  frameDocument.open();
  frameDocument.write(printPageHtml(documents));
  frameDocument.close();
  return frame;
}

// Resolves once every expected QR code is drawn and the minimum of display
// frames has passed, or after the maximum in any case.
export function whenQrCodesDrawn(frame: HTMLIFrameElement, expected: number, nextFrame: NextFrame): Promise<void> {
  return new Promise((resolve) => {
    let frames = 0;
    const tick = () => {
      frames += 1;
      const frameDocument = frame.contentDocument;
      const drawn = frameDocument ? drawnQrCodes(frameDocument) : 0;
      if ((drawn >= expected && frames >= MIN_FRAMES_BEFORE_PRINT) || frames >= MAX_FRAMES_BEFORE_PRINT) resolve();
      else nextFrame(tick);
    };
    nextFrame(tick);
  });
}
