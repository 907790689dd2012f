// Shown instead of a blank window when the view's code or engine.wasm could
// not be loaded; a reload is the cashier's only remedy at that point.
import { Component, type ReactNode } from 'react';

interface Props {
  children: ReactNode;
}

interface State {
  error: unknown;
}

export class BootFailure extends Component<Props, State> {
  state: State = { error: undefined };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error ?? new Error('Unknown start-up failure') };
  }

  componentDidCatch(error: unknown) {
    console.error('[boot] start-up failed', error);
  }

  render() {
    if (this.state.error === undefined) return this.props.children;
    const message = this.state.error instanceof Error ? this.state.error.message : String(this.state.error);
    return (
      <div className="boot-splash boot-splash--failed" role="alert">
        <p className="boot-splash__title">Pantrova could not start</p>
        <p className="boot-splash__message">{message}</p>
        <button type="button" className="boot-splash__retry" onClick={() => window.location.reload()}>
          Try again
        </button>
      </div>
    );
  }
}
