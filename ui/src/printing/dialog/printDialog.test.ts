// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { printDocumentOf } from '../printDocumentFixture';
import { HOST_PRINT_ENDED_EVENT } from '../../bridge/hostPrintDialog';
import type { PrintDocument } from '../receiptRecords';
import { createPrintDialog, PRINT_DIALOG_CEILING_MS, type PrintDialogEnvironment } from './printDialog';
import { MAX_FRAMES_BEFORE_PRINT, MIN_FRAMES_BEFORE_PRINT, whenQrCodesDrawn } from './printFrame';

const FRAME_MS = 16;

function sheet(paperWidthMm: number, text: string, qr = false): PrintDocument {
  return printDocumentOf(text, paperWidthMm, qr ? [{ text: 'upi://pay?pa=cafe@upi&am=120.00', qr: true }] : []);
}

// What each opened dialog saw of its frame's page.
interface OpenedDialog {
  frameWindow: Window;
  sheets: string[];
  breaks: string[];
  style: string;
  title: string;
}

function fixture(options: { failOpen?: boolean; endsBy?: PrintDialogEnvironment['endsBy'] } = {}) {
  const opened: OpenedDialog[] = [];
  const environment: PrintDialogEnvironment = {
    document,
    nextFrame: (callback) => void setTimeout(callback, FRAME_MS),
    openDialog: (frameWindow) => {
      if (options.failOpen) throw new Error('Printing is not available');
      const page = frameWindow.document;
      const sheets = [...page.querySelectorAll<HTMLElement>('.receipt-sheet')];
      opened.push({
        frameWindow,
        sheets: sheets.map((element) => element.textContent ?? ''),
        breaks: sheets.map((element) => element.style.breakAfter),
        style: page.querySelector('style')?.textContent ?? '',
        title: page.title,
      });
      // The dialog takes the keyboard focus, as the browser's does.
      (frameWindow.frameElement as HTMLElement).focus();
    },
    endsBy: options.endsBy ?? 'afterprint',
  };
  const printInDialog = createPrintDialog(() => environment);
  const finishPrinting = (index: number) => opened[index]!.frameWindow.dispatchEvent(new Event('afterprint'));
  const frames = () => document.querySelectorAll('iframe').length;
  return { opened, printInDialog, finishPrinting, frames };
}

// Settles a promise's state without waiting on it.
function track(promise: Promise<void>) {
  const state = { settled: false, error: null as unknown };
  promise.then(
    () => (state.settled = true),
    (error) => {
      state.settled = true;
      state.error = error;
    },
  );
  return state;
}

const framesWorth = (count: number) => vi.advanceTimersByTimeAsync(count * FRAME_MS);

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  document.body.innerHTML = '';
});

describe('the print dialog transport', () => {
  it('puts every document of a request on its own sheet of one page as wide as the widest paper', async () => {
    const { opened, printInDialog, finishPrinting, frames } = fixture();
    const request = track(printInDialog([sheet(58, 'KOT 7'), sheet(80, 'TAX INVOICE'), sheet(58, 'KOT 8')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(opened).toHaveLength(1);
    expect(opened[0]).toMatchObject({ sheets: ['KOT 7', 'TAX INVOICE', 'KOT 8'], breaks: ['page', 'page', ''], title: 'Print' });
    expect(opened[0]!.style).toContain('body{width:80mm}');
    expect(frames()).toBe(1);
    finishPrinting(0);
    await vi.advanceTimersByTimeAsync(0);
    expect(request.settled).toBe(true);
    expect(frames()).toBe(0);
  });

  it('runs one request at a time, in the order they were made', async () => {
    const { opened, printInDialog, finishPrinting } = fixture();
    const first = track(printInDialog([sheet(80, 'first')]));
    const second = track(printInDialog([sheet(80, 'second')]));
    await framesWorth(MAX_FRAMES_BEFORE_PRINT);
    expect(opened.map((dialog) => dialog.sheets)).toEqual([['first']]);
    finishPrinting(0);
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(first.settled).toBe(true);
    expect(opened.map((dialog) => dialog.sheets)).toEqual([['first'], ['second']]);
    expect(second.settled).toBe(false);
    finishPrinting(1);
    await vi.advanceTimersByTimeAsync(0);
    expect(second.settled).toBe(true);
  });

  it('ends a request whose dialog never reports after 60 seconds, and the next one goes on', async () => {
    const { opened, printInDialog, frames } = fixture();
    const first = track(printInDialog([sheet(80, 'left open')]));
    track(printInDialog([sheet(80, 'next')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    await vi.advanceTimersByTimeAsync(PRINT_DIALOG_CEILING_MS - 1);
    expect(first.settled).toBe(false);
    expect(opened).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(first).toEqual({ settled: true, error: null });
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(opened.map((dialog) => dialog.sheets)).toEqual([['left open'], ['next']]);
    expect(frames()).toBe(1);
  });

  it('fails at once when the dialog cannot open, removes the frame and keeps the queue going', async () => {
    const { printInDialog, frames } = fixture({ failOpen: true });
    const first = track(printInDialog([sheet(80, 'one')]));
    const second = track(printInDialog([sheet(80, 'two')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(first.error).toEqual(new Error('Printing is not available'));
    expect(frames()).toBe(1); // the second request's frame only
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(second.error).toEqual(new Error('Printing is not available'));
    expect(frames()).toBe(0);
  });

  it('ends an empty request at once, even behind a running one', async () => {
    const { opened, printInDialog, frames } = fixture();
    track(printInDialog([sheet(80, 'running')]));
    const empty = track(printInDialog([]));
    await vi.advanceTimersByTimeAsync(0);
    expect(empty.settled).toBe(true);
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(opened).toHaveLength(1);
    expect(frames()).toBe(1);
  });

  it.each([
    { had: 'the search box', focused: () => document.querySelector('input'), expected: 'INPUT' },
    { had: 'nothing', focused: () => null, expected: 'BODY' },
  ])('gives the focus back to $had after the dialog', async ({ focused, expected }) => {
    document.body.innerHTML = '<input aria-label="Search dishes">';
    focused()?.focus();
    const { printInDialog } = fixture();
    track(printInDialog([sheet(80, 'bill')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(document.activeElement?.tagName).toBe(expected);
  });
});

describe('the print dialog inside the desktop host', () => {
  const hostSays = (detail: unknown) => window.dispatchEvent(new CustomEvent(HOST_PRINT_ENDED_EVENT, { detail }));

  it.each([
    { case: 'the job was handed to the printer', detail: { printed: true, failure: null }, error: null },
    { case: 'the dialog was cancelled', detail: { printed: false, failure: null }, error: null },
    {
      case: 'the job failed',
      detail: { printed: false, failure: 'Printing failed: Error opening file' },
      error: new Error('Printing failed: Error opening file'),
    },
  ])('ends the request when the host says $case', async ({ detail, error }) => {
    const { printInDialog, frames } = fixture({ endsBy: 'host' });
    const request = track(printInDialog([sheet(80, 'KOT 7')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(request.settled).toBe(false);
    hostSays(detail);
    await vi.advanceTimersByTimeAsync(0);
    expect(request).toEqual({ settled: true, error });
    expect(frames()).toBe(0);
  });

  it("waits for the host's word, not the frame's afterprint, which comes after a failed job too", async () => {
    const { printInDialog, finishPrinting } = fixture({ endsBy: 'host' });
    const request = track(printInDialog([sheet(80, 'bill')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    finishPrinting(0);
    await vi.advanceTimersByTimeAsync(0);
    expect(request.settled).toBe(false);
    hostSays({ printed: false, failure: 'Printing failed: the printer is out of paper' });
    await vi.advanceTimersByTimeAsync(0);
    expect(request.error).toEqual(new Error('Printing failed: the printer is out of paper'));
  });

  it('still ends a request the host never reports on after 60 seconds, and the next one goes on', async () => {
    const { opened, printInDialog } = fixture({ endsBy: 'host' });
    const first = track(printInDialog([sheet(80, 'left open')]));
    track(printInDialog([sheet(80, 'next')]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    await vi.advanceTimersByTimeAsync(PRINT_DIALOG_CEILING_MS);
    expect(first).toEqual({ settled: true, error: null });
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(opened).toHaveLength(2);
  });
});

describe('waiting for the QR codes', () => {
  function frameWith(html: string): HTMLIFrameElement {
    const frame = document.createElement('iframe');
    document.body.appendChild(frame);
    frame.contentDocument!.body.innerHTML = html;
    return frame;
  }

  it.each([
    { case: 'no QR code', html: '', expected: 0, frames: MIN_FRAMES_BEFORE_PRINT },
    { case: 'every QR code drawn', html: '<svg data-qr=""><path d="M0 0h1v1H0z"/></svg>', expected: 1, frames: MIN_FRAMES_BEFORE_PRINT },
    { case: 'a QR code never drawn', html: '<svg data-qr=""></svg>', expected: 1, frames: MAX_FRAMES_BEFORE_PRINT },
  ])('goes on after $frames display frames with $case', async ({ html, expected, frames }) => {
    const frame = frameWith(html);
    const waited = track(whenQrCodesDrawn(frame, expected, (callback) => void setTimeout(callback, FRAME_MS)));
    await framesWorth(frames - 1);
    expect(waited.settled).toBe(false);
    await framesWorth(1);
    expect(waited.settled).toBe(true);
  });

  it('opens the dialog of a bill with its UPI code drawn on the sheet', async () => {
    const { opened, printInDialog } = fixture();
    track(printInDialog([sheet(80, 'TAX INVOICE', true)]));
    await framesWorth(MIN_FRAMES_BEFORE_PRINT);
    expect(opened).toHaveLength(1);
    expect(opened[0]!.frameWindow.document.querySelectorAll('svg[data-qr] path[d]')).toHaveLength(1);
  });
});
