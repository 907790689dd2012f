// The computer's print dialog as a transport: one request at a time, every
// document of a request on its own sheet of one dialog. A request ends when
// the dialog says printing finished, after a minute at most (a dialog left
// open must not hold up the tickets behind it), or at once when it cannot open.
import type { PrintDocument } from '../receiptRecords';
import { SerialQueue } from '../serialQueue';
import { expectedQrCodes, openPrintFrame, whenQrCodesDrawn, type NextFrame } from './printFrame';

export const PRINT_DIALOG_CEILING_MS = 60_000;

export interface PrintDialogEnvironment {
  document: Document;
  nextFrame: NextFrame;
  // Opens the frame's print dialog; throws when it cannot.
  openDialog(frameWindow: Window): void;
}

export type PrintInDialog = (documents: readonly PrintDocument[]) => Promise<void>;

function pageEnvironment(): PrintDialogEnvironment {
  return {
    document,
    nextFrame: (callback) => void requestAnimationFrame(() => callback()),
    openDialog: (frameWindow) => frameWindow.print(),
  };
}

// Focus goes back where it was, without scrolling; else off the frame.
function giveFocusBack(host: Document, frame: HTMLIFrameElement, hadFocus: Element | null): void {
  if (hadFocus instanceof HTMLElement && hadFocus !== host.body && hadFocus.isConnected) {
    hadFocus.focus({ preventScroll: true });
  } else if (host.activeElement === frame) {
    frame.blur();
  }
}

function untilPrinted(frameWindow: Window): { finished: Promise<void>; cancel(): void } {
  let cancel = () => {};
  const finished = new Promise<void>((resolve) => {
    const timer = setTimeout(resolve, PRINT_DIALOG_CEILING_MS);
    const done = () => resolve();
    frameWindow.addEventListener('afterprint', done, { once: true });
    cancel = () => {
      clearTimeout(timer);
      frameWindow.removeEventListener('afterprint', done);
    };
  });
  return { finished, cancel };
}

async function printOnce(documents: readonly PrintDocument[], environment: PrintDialogEnvironment): Promise<void> {
  const host = environment.document;
  const hadFocus = host.activeElement;
  const frame = openPrintFrame(host, documents);
  try {
    await whenQrCodesDrawn(frame, expectedQrCodes(documents), environment.nextFrame);
    const frameWindow = frame.contentWindow;
    if (!frameWindow) throw new Error('The print page could not be prepared');
    // Listening before the dialog opens: a dialog that blocks fires its
    // afterprint before the call returns.
    const printing = untilPrinted(frameWindow);
    try {
      try {
        environment.openDialog(frameWindow);
      } finally {
        giveFocusBack(host, frame, hadFocus);
      }
      await printing.finished;
    } finally {
      printing.cancel();
    }
  } finally {
    frame.remove();
  }
}

// A print dialog of its own queue (one per counter: printInDialog below).
export function createPrintDialog(environment: () => PrintDialogEnvironment = pageEnvironment): PrintInDialog {
  const queue = new SerialQueue();
  return (documents) => {
    if (documents.length === 0) return Promise.resolve();
    const batch = [...documents];
    return queue.run(() => printOnce(batch, environment()));
  };
}

export const printInDialog: PrintInDialog = createPrintDialog();
