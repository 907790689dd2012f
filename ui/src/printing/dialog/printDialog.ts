// The computer's print dialog as a transport: one request at a time, every
// document of a request on its own sheet of one dialog. A request ends when
// the dialog says printing finished, after a minute at most (a dialog left
// open must not hold up the tickets behind it), or at once when it cannot open.
import { isDesktopHost } from '../../bridge/host';
import { HOST_PRINT_ENDED_EVENT, hostPrintFailure } from '../../bridge/hostPrintDialog';
import type { PrintDocument } from '../receiptRecords';
import { SerialQueue } from '../serialQueue';
import { expectedQrCodes, openPrintFrame, whenQrCodesDrawn, type NextFrame } from './printFrame';

export const PRINT_DIALOG_CEILING_MS = 60_000;

export interface PrintDialogEnvironment {
  document: Document;
  nextFrame: NextFrame;
  // Opens the frame's print dialog; throws when it cannot.
  openDialog(frameWindow: Window): void;
  // Who says printing finished: the frame's afterprint in a browser, the
  // host's event on the page's window inside the desktop host (which also
  // ends a cancelled dialog and carries a failed job's reason).
  endsBy: 'afterprint' | 'host';
}

export type PrintInDialog = (documents: readonly PrintDocument[]) => Promise<void>;

function pageEnvironment(): PrintDialogEnvironment {
  return {
    document,
    nextFrame: (callback) => void requestAnimationFrame(() => callback()),
    openDialog: (frameWindow) => frameWindow.print(),
    endsBy: isDesktopHost() ? 'host' : 'afterprint',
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

// Rejects with the host's reason when the job failed.
function untilPrinted(frameWindow: Window, host: Document, endsBy: PrintDialogEnvironment['endsBy']) {
  let cancel = () => {};
  const finished = new Promise<void>((resolve, reject) => {
    const timer = setTimeout(resolve, PRINT_DIALOG_CEILING_MS);
    const afterPrint = () => resolve();
    const hostSaid = (event: Event) => {
      const failure = hostPrintFailure(event);
      if (failure === null) resolve();
      else reject(new Error(failure));
    };
    const pageWindow = host.defaultView;
    if (endsBy === 'host') pageWindow?.addEventListener(HOST_PRINT_ENDED_EVENT, hostSaid, { once: true });
    else frameWindow.addEventListener('afterprint', afterPrint, { once: true });
    cancel = () => {
      clearTimeout(timer);
      pageWindow?.removeEventListener(HOST_PRINT_ENDED_EVENT, hostSaid);
      frameWindow.removeEventListener('afterprint', afterPrint);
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
    // Listening before the dialog opens: a dialog that blocks may report
    // before the call returns.
    const printing = untilPrinted(frameWindow, host, environment.endsBy);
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
