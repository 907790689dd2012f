// Contains a screen that throws while drawing: only that screen turns into
// the red panel, the frame around it keeps working. A new resetKey (the
// route) or "Try again" draws the screen afresh.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import '../styles/components.css';

export const RENDER_ERROR_TITLE = 'This screen hit an unexpected error.';

interface Props {
  resetKey?: unknown;
  children: ReactNode;
}

interface State {
  error: Error | null;
  resetKey: unknown;
}

function asError(thrown: unknown): Error {
  return thrown instanceof Error ? thrown : new Error(String(thrown));
}

export class ScreenErrorBoundary extends Component<Props, State> {
  state: State = { error: null, resetKey: this.props.resetKey };

  static getDerivedStateFromError(thrown: unknown): Partial<State> {
    return { error: asError(thrown) };
  }

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    return Object.is(props.resetKey, state.resetKey) ? null : { error: null, resetKey: props.resetKey };
  }

  componentDidCatch(thrown: unknown, info: ErrorInfo): void {
    console.error('[ui] render error', thrown, info.componentStack);
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div className="error-panel" role="alert">
        <h2 className="error-panel__title">{RENDER_ERROR_TITLE}</h2>
        {error.message && <p className="error-panel__message">{error.message}</p>}
        <button type="button" className="button button--danger" onClick={() => this.setState({ error: null })}>
          Try again
        </button>
      </div>
    );
  }
}
