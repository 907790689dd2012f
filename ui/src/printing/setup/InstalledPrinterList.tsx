// The printers installed on this computer, asked of the desktop host each
// time the list is shown or "Look again" is pressed.
import { useQuery } from '@tanstack/react-query';
import { listOsPrinters } from '../../bridge/hostPrinting';
import type { HostGlobals } from '../../bridge/host';
import { osPrintersQuery } from '../../cloud/queries/printingQueries';
import { errorMessage } from '../../cloud/errors';
import { choosableOsPrinters } from './printerChoice';

export interface InstalledPrinterListProps {
  chosen: string | null;
  onChoose: (printerName: string | null) => void;
  disabled: boolean;
  host?: HostGlobals;
}

export function InstalledPrinterList({ chosen, onChoose, disabled, host }: InstalledPrinterListProps) {
  const installed = useQuery(osPrintersQuery(() => listOsPrinters(host)));
  const printers = installed.data ? choosableOsPrinters(installed.data) : null;

  let content;
  if (installed.isPending || (installed.isFetching && !printers)) {
    content = <p className="printer-setup__placeholder">Looking for printers…</p>;
  } else if (installed.isError) {
    content = <p role="alert">Windows did not list the printers: {errorMessage(installed.error)}</p>;
  } else if (!printers || printers.length === 0) {
    content = (
      <p>
        No bill printer is installed on this computer. Connect the USB cable, switch the printer on, install its driver (from
        the CD or the maker’s website), then press “Look again”.
      </p>
    );
  } else {
    content = (
      <div role="radiogroup" aria-label="Installed printers" className="printer-setup__choices">
        {printers.map((printer) => (
          <label key={printer.name} className="printer-setup__choice">
            <input
              type="radio"
              name="installed-printer"
              checked={chosen === printer.name}
              disabled={disabled}
              onChange={() => onChoose(printer.name)}
            />
            <span>{printer.name}</span>
            {printer.isDefault && <span className="printer-setup__tag">Windows default</span>}
          </label>
        ))}
      </div>
    );
  }

  return (
    <div className="printer-setup__installed">
      {content}
      <button
        type="button"
        className="button button--quiet"
        disabled={disabled || installed.isFetching}
        onClick={() => {
          onChoose(null);
          void installed.refetch();
        }}
      >
        Look again
      </button>
      <p className="printer-setup__note">
        Choose a thermal bill printer. An ordinary A4 printer cannot print bills this way: press Later, and bills keep opening
        the Windows print window.
      </p>
    </div>
  );
}
