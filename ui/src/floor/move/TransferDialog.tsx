// Moves the whole order to a free table.
import { cloudApi } from '../../cloud/cloudApi';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { Dialog } from '../../components/Dialog';
import { DialogActions } from '../../components/DialogActions';
import type { MoveDialogProps } from './moveSource';
import { transferTargets } from './pickerFilters';
import { useMoveCall } from './useMoveCall';
import { useOneTablePicker } from './useOneTablePicker';

export function TransferDialog({ source, onClose, onDone }: MoveDialogProps) {
  const { target, picker } = useOneTablePicker(transferTargets(source.tableId), 'No free table right now.', 'Free tables');
  const { busy, run } = useMoveCall({ onClose, onDone });
  const send = () => {
    if (!target) return;
    void run({
      send: () => cloudApi.orders.transfer(source.orderId, target.id),
      successText: (order) => `${source.label} moved to ${order.tableCode ?? target.tableCode}`,
      staleKey: floorKeys.floor(),
    });
  };
  return (
    <Dialog
      title={`Transfer ${source.label}`}
      description="Choose a free table. The whole order moves there."
      onClose={onClose}
      closeDisabled={busy}
      className="move-dialog"
      footer={
        <DialogActions
          confirmLabel={target ? `Move to ${target.tableCode}` : 'Choose a table'}
          confirmDisabled={!target}
          busy={busy}
          onConfirm={send}
          onCancel={onClose}
        />
      }
    >
      {picker}
    </Dialog>
  );
}
