// The printer set-up that the printers menu opens, drawn while the shell's
// state says it is open.
import { PrinterSetupDialog } from '../../printing/setup/PrinterSetupDialog';
import { useShellEnvironment } from '../shellEnvironment';
import { setPrinterSetupOpen, useShellStore } from '../shellStore';

export function PrinterSetup() {
  const open = useShellStore((state) => state.printerSetup);
  const { session } = useShellEnvironment();
  if (!open) return null;
  return (
    <PrinterSetupDialog canManageDevices={session.hasPermission('CAN_MANAGE_DEVICES')} onClose={() => setPrinterSetupOpen(false)} />
  );
}
