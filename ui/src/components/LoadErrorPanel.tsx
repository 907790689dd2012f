// The one box every screen shows when its data could not be loaded.
import '../styles/components.css';

export const LOAD_ERROR_TITLE = 'This could not be loaded';

export interface LoadErrorPanelProps {
  // What went wrong, in the cashier's words.
  message: string;
  onRetry: () => void;
  title?: string;
  busy?: boolean;
}

export function LoadErrorPanel({ message, onRetry, title = LOAD_ERROR_TITLE, busy = false }: LoadErrorPanelProps) {
  return (
    <div className="error-panel" role="alert">
      <h2 className="error-panel__title">{title}</h2>
      <p className="error-panel__message">{message}</p>
      <button type="button" className="button button--danger" disabled={busy} aria-busy={busy} onClick={onRetry}>
        Try again
      </button>
    </div>
  );
}
