// The printers' state, the way to add one (the set-up it opens), and the cash drawer.
import { Banknote, Printer } from 'lucide-react';
import { errorMessage } from '../../cloud/errors';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';
import { MenuButton } from '../../components/MenuButton';
import { usePrinterHealth } from '../../printing/printerHealth';
import { setPrinterSetupOpen } from '../shellStore';
import { useShellEnvironment } from '../shellEnvironment';
import { usePrinters } from '../shellQueries';
import { printsInBrowser } from '../../printing/printMode';
import { PrinterSetup } from './PrinterSetup';
import { printerLines, printersButtonName, type PrinterLine } from './printerStatus';
import { useOpenCashDrawer } from './useOpenCashDrawer';

function PrinterList({ lines }: { lines: PrinterLine[] }) {
  if (lines.length === 0) {
    return <p className="popover__text">No printer is connected yet, so bills and KOTs open the Windows print window.</p>;
  }
  return (
    <ul className="printer-list">
      {lines.map((line) => (
        <li key={line.id} className="printer-list__item">
          <span className={`status-dot status-dot--${line.ready ? 'ok' : 'bad'}`} aria-hidden />
          <span className="printer-list__name">{line.name}</span>
          <span className="printer-list__state">{line.ready ? 'Ready' : 'Not responding'}</span>
          {line.message && <span className="printer-list__message">{line.message}</span>}
        </li>
      ))}
    </ul>
  );
}

export function PrintersButton({ printMode }: { printMode: string | null }) {
  const { session } = useShellEnvironment();
  const browserMode = printsInBrowser(printMode);
  const printers = usePrinters(!browserMode);
  const health = usePrinterHealth();
  const lines = printerLines(printers.data ?? [], health);
  const openDrawer = useOpenCashDrawer();
  // Until the list has come, nothing is known: a list still loading, or one
  // that failed, is not "no printer".
  const known = browserMode || printers.data !== undefined;
  const healthy = browserMode || (lines.length > 0 && lines.every((line) => line.ready));
  const dot = !known ? 'unknown' : healthy ? 'ok' : 'bad';
  const name = browserMode || !known ? 'Printers' : printersButtonName(lines);

  return (
    <>
      <MenuButton
        accessibleName={name}
        popoverTitle="Printers"
        label={
          <span className="icon-with-dot">
            <Printer size={20} aria-hidden />
            <span className={`status-dot status-dot--${dot}`} aria-hidden />
          </span>
        }
      >
        {(close) => (
          <>
            {browserMode ? (
              <p className="popover__text">
                Receipts open this computer&apos;s print dialog. The owner can connect printers directly in Admin → Printers.
              </p>
            ) : known ? (
              <PrinterList lines={lines} />
            ) : (
              printers.isError && <LoadErrorPanel message={errorMessage(printers.error)} busy={printers.isFetching} onRetry={() => void printers.refetch()} />
            )}
            <div className="popover__actions">
              {!browserMode && known && session.hasPermission('CAN_MANAGE_DEVICES') && (
                <button type="button" className="button button--quiet" onClick={() => (close(), setPrinterSetupOpen(true))}>
                  {lines.length === 0 ? 'Choose your printer' : 'Add a printer'}
                </button>
              )}
              <button
                type="button"
                className="button button--quiet"
                disabled={openDrawer.busy}
                aria-busy={openDrawer.busy}
                // The pop-over makes way for the approval dialog this may open.
                onClick={() => (close(), void openDrawer.run())}
              >
                <Banknote size={16} aria-hidden /> Open cash drawer
              </button>
            </div>
          </>
        )}
      </MenuButton>
      <PrinterSetup />
    </>
  );
}
