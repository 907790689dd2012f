// The agent's way to this counter's print dialog: a job the outlet has no
// printer for prints there too, and the owner hears about it once.
import type { PrintInDialog } from '../dialog/printDialog';
import type { NoPrinterHint } from '../noPrinterHint';
import type { PrintAgentPorts } from './printAgent';

export function agentPrintDialog(
  printInDialog: PrintInDialog,
  hint: Pick<NoPrinterHint, 'give'>,
): NonNullable<PrintAgentPorts['printDialog']> {
  return async (document, { noPrinter }) => {
    try {
      await printInDialog([document]);
    } finally {
      if (noPrinter) hint.give();
    }
  };
}
