// The buttons of a table's actions dialog: which show, which may be pressed.
import type { FloorTable } from '../cloud/api/floor';

export const PERMISSION_SETTLE = 'CAN_SETTLE_BILL';
export const PERMISSION_TRANSFER = 'CAN_TRANSFER_TABLE';

export type TableAction = 'open' | 'settle' | 'split' | 'transfer' | 'merge' | 'moveItems' | 'clean';

export interface TableActionButton {
  action: TableAction;
  label: string;
  enabled: boolean;
}

export function tableActionButtons(table: FloorTable, hasPermission: (code: string) => boolean): TableActionButton[] {
  const live = table.liveOrder;
  const dirty = table.status === 'DIRTY';
  const buttons: TableActionButton[] = [
    { action: 'open', label: live ? 'View / add items' : 'Start order', enabled: !!live || !dirty },
  ];
  if (live) {
    const billed = live.status === 'BILLED';
    const mayMove = hasPermission(PERMISSION_TRANSFER);
    buttons.push(
      { action: 'settle', label: 'Settle', enabled: hasPermission(PERMISSION_SETTLE) },
      { action: 'split', label: 'Split bill', enabled: !billed },
      { action: 'transfer', label: 'Transfer', enabled: mayMove },
      { action: 'merge', label: 'Merge', enabled: mayMove && !billed },
      { action: 'moveItems', label: 'Move items to another table', enabled: mayMove && !billed },
    );
  }
  if (dirty) buttons.push({ action: 'clean', label: 'Mark clean', enabled: true });
  return buttons;
}

// Tapping a cleared table without an order is how it is marked clean.
export function tapMarksClean(table: FloorTable): boolean {
  return table.status === 'DIRTY' && !table.liveOrder;
}
