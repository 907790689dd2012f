// What a list shows when it has nothing to show: why, and the way on when there is one.
import type { ReactNode } from 'react';
import './EmptyState.css';

export interface EmptyStateProps {
  title: string;
  text: string;
  action?: ReactNode;
}

export function EmptyState({ title, text, action }: EmptyStateProps) {
  return (
    <div className="empty-state" role="status">
      <h2 className="empty-state__title">{title}</h2>
      <p className="empty-state__text">{text}</p>
      {action}
    </div>
  );
}

// Grey rows where a list is about to be, so the screen does not jump when it arrives.
export function PlaceholderRows({ count, label, rowHeight }: { count: number; label: string; rowHeight: number }) {
  return (
    <div className="placeholder-rows" role="status" aria-busy="true" aria-label={label}>
      {Array.from({ length: count }, (_, index) => (
        <div key={index} className="placeholder-rows__row" style={{ height: rowHeight }} />
      ))}
    </div>
  );
}
