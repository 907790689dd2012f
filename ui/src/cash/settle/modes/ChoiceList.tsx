// A searchable list of the records a payment goes on (dues accounts, rooms),
// with the load failure and the no-match text.
import type { UseQueryResult } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { LoadErrorPanel } from '../../../components/LoadErrorPanel';
import { errorMessage } from '../../../cloud/errors';

export interface ChoiceListProps<T> {
  query: UseQueryResult<T[]>;
  search: string;
  matches(record: T, search: string): boolean;
  idOf(record: T): string;
  render(record: T): ReactNode;
  chosenId: string | null;
  onChoose(record: T): void;
  noMatch: string;
  label: string;
}

export function ChoiceList<T>({ query, search, matches, idOf, render, chosenId, onChoose, noMatch, label }: ChoiceListProps<T>) {
  if (query.isError && !query.data) {
    return <LoadErrorPanel message={errorMessage(query.error)} busy={query.isFetching} onRetry={() => void query.refetch()} />;
  }
  if (!query.data) return <p className="settle-mode__text" role="status" aria-busy="true">Loading…</p>;
  const shown = query.data.filter((record) => search.trim() === '' || matches(record, search));
  if (shown.length === 0) return <p className="settle-mode__text">{noMatch}</p>;
  return (
    <ul className="settle-choices" aria-label={label}>
      {shown.map((record) => (
        <li key={idOf(record)}>
          <button
            type="button"
            className="settle-choice"
            aria-pressed={chosenId === idOf(record)}
            onClick={() => onChoose(record)}
          >
            {render(record)}
          </button>
        </li>
      ))}
    </ul>
  );
}
