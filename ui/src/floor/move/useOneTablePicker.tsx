// The picker of the dialogs that move to one table: a second tap on the
// chosen table lets it go again.
import { useState } from 'react';
import type { FloorTable } from '../../cloud/api/floor';
import type { PickerFilter } from './pickerFilters';
import { TablePicker } from './TablePicker';
import { usePickerSnapshot } from './usePickerSnapshot';

export function useOneTablePicker(filter: PickerFilter, emptyText: string, label: string) {
  const [target, setTarget] = useState<FloorTable | null>(null);
  const picker = usePickerSnapshot((snapshot) => (
    <TablePicker
      snapshot={snapshot}
      filter={filter}
      chosen={target ? [target.id] : []}
      onToggle={(table) => setTarget((current) => (current?.id === table.id ? null : table))}
      emptyText={emptyText}
      label={label}
    />
  ));
  return { target, picker };
}
