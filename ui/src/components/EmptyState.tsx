// What a list shows while it has nothing to show: grey rows while it loads,
// the failure with "Try again", or why it is empty and the way on.
import { LoadErrorPanel } from './LoadErrorPanel';
import './EmptyState.css';

export interface EmptyStateProps {
  title: string;
  text: string;
  action?: { label: string; onClick(): void; quiet?: boolean };
}

export function EmptyState({ title, text, action }: EmptyStateProps) {
  return (
    <div className="empty-state" role="status">
      <h2 className="empty-state__title">{title}</h2>
      <p className="empty-state__text">{text}</p>
      {action && (
        <button type="button" className={`button ${action.quiet ? 'button--quiet' : 'button--primary'}`} onClick={action.onClick}>
          {action.label}
        </button>
      )}
    </div>
  );
}

export interface UnloadedListProps {
  // The failed load with nothing to show yet, or null while it is still loading.
  failure: string | null;
  retrying: boolean;
  onRetry(): void;
  placeholders: { count: number; label: string; rowHeight: number };
}

// Placeholders keep the screen from jumping when the list arrives.
export function UnloadedList({ failure, retrying, onRetry, placeholders }: UnloadedListProps) {
  if (failure !== null) return <LoadErrorPanel message={failure} busy={retrying} onRetry={onRetry} />;
  return (
    <div className="placeholder-rows" role="status" aria-busy="true" aria-label={placeholders.label}>
      {Array.from({ length: placeholders.count }, (_, index) => (
        <div key={index} className="placeholder-rows__row" style={{ height: placeholders.rowHeight }} />
      ))}
    </div>
  );
}
