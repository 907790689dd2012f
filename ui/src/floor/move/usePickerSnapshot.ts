// The floor snapshot a move dialog picks from, with its loading and failure
// drawn the same way in every dialog.
import { useQuery } from '@tanstack/react-query';
import { createElement, type ReactNode } from 'react';
import type { FloorSnapshot } from '../../cloud/api/floor';
import { errorMessage } from '../../cloud/errors';
import { floorQuery } from '../../cloud/queries/floorQueries';
import { LoadErrorPanel } from '../../components/LoadErrorPanel';

export function usePickerSnapshot(draw: (snapshot: FloorSnapshot) => ReactNode): ReactNode {
  const floor = useQuery(floorQuery());
  if (floor.data) return draw(floor.data);
  if (floor.isError)
    return createElement(LoadErrorPanel, {
      message: errorMessage(floor.error),
      onRetry: () => void floor.refetch(),
      busy: floor.isFetching,
    });
  return createElement('div', { className: 'table-picker__loading', role: 'status', 'aria-label': 'Loading tables' });
}
