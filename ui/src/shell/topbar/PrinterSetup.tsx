// The printer set-up that the printers menu opens, drawn while the shell's
// state says it is open. The one-time no-printer hint opens it too, for a
// user who may set printers up.
import { useEffect } from 'react';
import { noPrinterHint } from '../../printing/noPrinterHint';
import { PrinterSetupDialog } from '../../printing/setup/PrinterSetupDialog';
import { useShellEnvironment } from '../shellEnvironment';
import { setPrinterSetupOpen, useShellStore } from '../shellStore';

export function PrinterSetup() {
  const open = useShellStore((state) => state.printerSetup);
  const { session } = useShellEnvironment();
  useEffect(() => {
    noPrinterHint.configure({
      canManageDevices: () => session.hasPermission('CAN_MANAGE_DEVICES'),
      openPrinterSetup: () => setPrinterSetupOpen(true),
    });
    return () => noPrinterHint.configure(null);
  }, [session]);
  if (!open) return null;
  return (
    <PrinterSetupDialog canManageDevices={session.hasPermission('CAN_MANAGE_DEVICES')} onClose={() => setPrinterSetupOpen(false)} />
  );
}
