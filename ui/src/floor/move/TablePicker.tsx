// The tables a move dialog offers, grouped under their zones: each a toggle
// with its code and the running amount or its seats.
import type { FloorSnapshot, FloorTable } from '../../cloud/api/floor';
import { formatMoney } from '../../money/format';
import { pickerGroups, type PickerFilter } from './pickerFilters';

export interface TablePickerProps {
  snapshot: FloorSnapshot;
  filter: PickerFilter;
  chosen: readonly string[];
  onToggle(table: FloorTable): void;
  emptyText: string;
  label: string;
}

export function TablePicker({ snapshot, filter, chosen, onToggle, emptyText, label }: TablePickerProps) {
  const groups = pickerGroups(snapshot, filter);
  if (groups.length === 0) return <p className="table-picker__empty">{emptyText}</p>;
  return (
    <div className="table-picker" role="group" aria-label={label}>
      {groups.map(({ zone, tables }) => (
        <section key={zone.id} className="table-picker__zone" aria-label={zone.name}>
          <h3 className="table-picker__zone-name">{zone.name}</h3>
          <div className="table-picker__tables">
            {tables.map((table) => (
              <button
                key={table.id}
                type="button"
                className="table-picker__table"
                aria-pressed={chosen.includes(table.id)}
                onClick={() => onToggle(table)}
              >
                <span className="table-picker__code">{table.tableCode}</span>
                <span className="table-picker__detail">
                  {table.liveOrder ? formatMoney(table.liveOrder.grandTotal) : `${table.capacity} seats`}
                </span>
              </button>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
