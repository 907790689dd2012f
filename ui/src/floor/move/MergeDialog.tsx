// Brings the orders of other running tables into this one; those tables become free.
import { useState } from 'react';
import type { FloorTable } from '../../cloud/api/floor';
import { cloudApi } from '../../cloud/cloudApi';
import { floorKeys } from '../../cloud/queries/floorQueries';
import { Dialog } from '../../components/Dialog';
import { DialogActions } from '../../components/DialogActions';
import type { MoveDialogProps } from './moveSource';
import { mergeSources } from './pickerFilters';
import { TablePicker } from './TablePicker';
import { useMoveCall } from './useMoveCall';
import { usePickerSnapshot } from './usePickerSnapshot';

export function mergeButtonText(count: number): string {
  if (count === 0) return 'Choose tables';
  return count === 1 ? 'Merge 1 table' : `Merge ${count} tables`;
}

export function MergeDialog({ source, onClose, onDone }: MoveDialogProps) {
  // In the order of choosing: the service merges them in that order.
  const [chosen, setChosen] = useState<FloorTable[]>([]);
  const { busy, run } = useMoveCall({ onClose, onDone });
  const toggle = (table: FloorTable) =>
    setChosen((current) =>
      current.some((entry) => entry.id === table.id) ? current.filter((entry) => entry.id !== table.id) : [...current, table],
    );
  const picker = usePickerSnapshot((snapshot) => (
    <TablePicker
      snapshot={snapshot}
      filter={mergeSources(source.tableId)}
      chosen={chosen.map((table) => table.id)}
      onToggle={toggle}
      emptyText="No other running table to merge."
      label="Running tables"
    />
  ));
  const send = () => {
    const orderIds = chosen.flatMap((table) => (table.liveOrder ? [table.liveOrder.orderId] : []));
    if (orderIds.length === 0) return;
    const codes = chosen.map((table) => table.tableCode).join(', ');
    void run({
      send: () => cloudApi.orders.merge(source.orderId, orderIds),
      successText: () => `${codes} merged into ${source.label}`,
      staleKey: floorKeys.floor(),
    });
  };
  return (
    <Dialog
      title={`Merge into ${source.label}`}
      description="Choose the tables to combine. Their items move here and those tables become free."
      onClose={onClose}
      closeDisabled={busy}
      className="move-dialog"
      footer={
        <DialogActions
          confirmLabel={mergeButtonText(chosen.length)}
          confirmDisabled={chosen.length === 0}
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
