// The floor's open dialog: a table's actions, or one of the move dialogs.
import type { FloorTable } from '../cloud/api/floor';
import { MergeDialog } from './move/MergeDialog';
import type { MoveSource } from './move/moveSource';
import { MoveItemsDialog } from './move/MoveItemsDialog';
import { TransferDialog } from './move/TransferDialog';
import type { TableAction } from './tableActions';
import { TableActionsDialog } from './TableActionsDialog';

export type MoveKind = 'transfer' | 'merge' | 'moveItems';

export type FloorDialog = { kind: 'actions'; tableId: string } | { kind: MoveKind; source: MoveSource } | null;

export interface FloorDialogsProps {
  dialog: FloorDialog;
  tables: readonly FloorTable[];
  hasPermission(code: string): boolean;
  onAction(action: TableAction, table: FloorTable): void;
  onClose(): void;
}

const MOVE_DIALOGS = { transfer: TransferDialog, merge: MergeDialog, moveItems: MoveItemsDialog } as const;

export function FloorDialogs({ dialog, tables, hasPermission, onAction, onClose }: FloorDialogsProps) {
  if (!dialog) return null;
  if (dialog.kind === 'actions') {
    // The table as it is now: a live change while the dialog is open shows in it.
    const table = tables.find((entry) => entry.id === dialog.tableId);
    if (!table) return null;
    return <TableActionsDialog table={table} hasPermission={hasPermission} onAction={onAction} onClose={onClose} />;
  }
  const Move = MOVE_DIALOGS[dialog.kind];
  return <Move source={dialog.source} onClose={onClose} />;
}
