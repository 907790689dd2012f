// The one-step printer set-up: a printer installed on this computer or a
// network printer, with its paper width, saved in the cloud service as the
// outlet's default printer for bills and KOTs, then a test page and the
// outlet data loaded again so that printing uses it at once.
import { useQueryClient } from '@tanstack/react-query';
import { Check } from 'lucide-react';
import { useState } from 'react';
import { isDesktopHost, type HostGlobals } from '../../bridge/host';
import type { Printer } from '../../cloud/api/printing';
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { loadOutletData, useOutletData } from '../../cloud/outlet/outletData';
import { printingKeys } from '../../cloud/queries/printingQueries';
import { Dialog } from '../../components/Dialog';
import { DialogActions } from '../../components/DialogActions';
import { showToast } from '../../components/toasts';
import { useBusyAction } from '../../components/useBusyAction';
import { ChoiceGroup } from './ChoiceGroup';
import { InstalledPrinterList } from './InstalledPrinterList';
import { NetworkPrinterField } from './NetworkPrinterField';
import { isValidIpAddress, newPrinterFor, PAPER_WIDTHS_MM, type PaperWidthMm, type PrinterChoice } from './printerChoice';
import './printerSetup.css';

export interface PrinterSetupDialogProps {
  onClose: () => void;
  canManageDevices: boolean;
  // The page's desktop host unless a test brings its own.
  host?: HostGlobals;
}

type Connection = 'windows' | 'network';

const CONNECTIONS = [
  ['windows', 'On this computer (USB)'],
  ['network', 'Network printer'],
] as const;
const PAPER_LABELS: Record<PaperWidthMm, string> = { 80: '80 mm (3 inch)', 58: '58 mm (2 inch)' };
const PAPER_CHOICES = PAPER_WIDTHS_MM.map((width) => [width, PAPER_LABELS[width]] as const);

export function PrinterSetupDialog({ onClose, canManageDevices, host }: PrinterSetupDialogProps) {
  const inDesktopHost = isDesktopHost(host);
  const [connected, setConnected] = useState<Printer | null>(null);
  return connected ? (
    <ConnectedView printer={connected} onClose={onClose} />
  ) : (
    <ChoiceForm inDesktopHost={inDesktopHost} canManageDevices={canManageDevices} host={host} onClose={onClose} onConnected={setConnected} />
  );
}

function ChoiceForm({
  inDesktopHost,
  canManageDevices,
  host,
  onClose,
  onConnected,
}: {
  inDesktopHost: boolean;
  canManageDevices: boolean;
  host?: HostGlobals;
  onClose: () => void;
  onConnected: (printer: Printer) => void;
}) {
  const queryClient = useQueryClient();
  const outlet = useOutletData((state) => ({ outletId: state.outletId, data: state.data }));
  const [connection, setConnection] = useState<Connection>(inDesktopHost ? 'windows' : 'network');
  const [installedName, setInstalledName] = useState<string | null>(null);
  const [ipAddress, setIpAddress] = useState('');
  const [paperWidthMm, setPaperWidthMm] = useState<PaperWidthMm>(80);

  const choice: PrinterChoice | null =
    connection === 'windows'
      ? installedName !== null ? { kind: 'windows', printerName: installedName } : null
      : isValidIpAddress(ipAddress) ? { kind: 'network', ipAddress } : null;
  const notThePrintAgent =
    outlet.data?.outlet.settings?.printMode === 'AGENT' && outlet.data.terminal?.isPrintAgent !== true;

  const { busy, run } = useBusyAction(async () => {
    if (!choice) return;
    let printer: Printer;
    try {
      printer = await cloudApi.printing.createPrinter(newPrinterFor(choice, paperWidthMm));
    } catch (error) {
      reportMutationError(error);
      return;
    }
    // A test page that does not come out is the cashier's to check; the printer stays saved.
    await cloudApi.printing.testPrint(printer.id).catch((error) => console.warn('[print] the test page could not be sent', error));
    onConnected(printer);
    void queryClient.invalidateQueries({ queryKey: printingKeys.printers() });
    if (outlet.outletId) void loadOutletData(outlet.outletId, true);
    showToast({ level: 'success', title: `${printer.name} is connected` });
  });

  return (
    <Dialog
      title="Choose your printer"
      description="Bills and kitchen tickets (KOT) will print on it by themselves."
      onClose={onClose}
      closeDisabled={busy}
      className="printer-setup"
      footer={
        <DialogActions
          cancelLabel="Later"
          confirmLabel="Use this printer"
          busy={busy}
          confirmDisabled={!canManageDevices || !choice}
          onConfirm={() => void run()}
          onCancel={onClose}
        />
      }
    >
      {!canManageDevices ? (
        <p className="printer-setup__warning" role="note">
          Only the owner or a manager can connect a printer. Ask them to sign in here with their PIN. Until then, bills open the
          Windows print window.
        </p>
      ) : (
        notThePrintAgent && (
          <p className="printer-setup__warning" role="note">
            This counter is not the one that prints for the restaurant. After choosing, switch on “This device prints” for it in
            Admin → Devices.
          </p>
        )
      )}
      {inDesktopHost && (
        <ChoiceGroup legend="Connection" choices={CONNECTIONS} value={connection} onChange={setConnection} disabled={busy} />
      )}
      {connection === 'windows' ? (
        <InstalledPrinterList chosen={installedName} onChoose={setInstalledName} disabled={busy} host={host} />
      ) : (
        <NetworkPrinterField value={ipAddress} onChange={setIpAddress} disabled={busy} />
      )}
      <ChoiceGroup legend="Paper width" choices={PAPER_CHOICES} value={paperWidthMm} onChange={setPaperWidthMm} disabled={busy} />
    </Dialog>
  );
}

function ConnectedView({ printer, onClose }: { printer: Printer; onClose: () => void }) {
  return (
    <Dialog
      title="Printer connected"
      onClose={onClose}
      className="printer-setup"
      footer={
        <button type="button" className="button button--primary" onClick={onClose}>
          Done
        </button>
      }
    >
      <p className="printer-setup__connected">
        <Check size={18} aria-hidden /> {printer.name}
      </p>
      <p>A test page was sent. If nothing comes out, check that the printer is on, has paper, and that Windows itself can print on it.</p>
      <p>A second printer for the kitchen? The owner adds it in Admin → Printers or in the Business app.</p>
    </Dialog>
  );
}
