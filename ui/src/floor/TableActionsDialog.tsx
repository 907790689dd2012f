// What can be done with one table: open it, settle or split, move, clean.
import type { FloorTable } from '../cloud/api/floor';
import { Dialog } from '../components/Dialog';
import { formatMoneyWhole } from '../money/format';
import { tableActionButtons, type TableAction } from './tableActions';
import { statusStyle } from './tableStatus';

export interface TableActionsDialogProps {
  table: FloorTable;
  hasPermission(code: string): boolean;
  onAction(action: TableAction, table: FloorTable): void;
  onClose(): void;
}

function description(table: FloorTable): string {
  const live = table.liveOrder;
  if (!live) return statusStyle(table.status).hint;
  return `${live.pax} guests · ${live.itemCount} items · ${formatMoneyWhole(live.grandTotal)}`;
}

export function TableActionsDialog({ table, hasPermission, onAction, onClose }: TableActionsDialogProps) {
  return (
    <Dialog title={`Table ${table.tableCode}`} description={description(table)} onClose={onClose} className="table-actions">
      <div className="table-actions__buttons">
        {tableActionButtons(table, hasPermission).map((button) => (
          <button
            key={button.action}
            type="button"
            className={`button ${button.action === 'open' ? 'button--primary' : 'button--quiet'} button--wide`}
            disabled={!button.enabled}
            onClick={() => {
              onClose();
              onAction(button.action, table);
            }}
          >
            {button.label}
          </button>
        ))}
      </div>
    </Dialog>
  );
}
