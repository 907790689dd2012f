// What the frame shows until the outlet data has become a menu.
import { errorMessage } from '../cloud/errors';
import { LoadErrorPanel } from '../components/LoadErrorPanel';
import { useBusyAction } from '../components/useBusyAction';
import type { ShellOutletState } from './useShellOutlet';

const PLACEHOLDER_TILES = 18;

export function MenuLoadingPlaceholder() {
  return (
    <div className="menu-placeholder" role="status" aria-label="Loading the menu">
      <div className="menu-placeholder__bar" />
      <div className="menu-placeholder__tiles">
        {Array.from({ length: PLACEHOLDER_TILES }, (_, index) => (
          <div key={index} className="menu-placeholder__tile" />
        ))}
      </div>
    </div>
  );
}

export function MenuLoadError({ outletState }: { outletState: ShellOutletState }) {
  // The reload reports its own failure through the outlet state.
  const { busy, run } = useBusyAction(() => outletState.reload().catch(() => {}));
  return (
    <div className="menu-load-error">
      <LoadErrorPanel
        title="The menu could not be loaded"
        message={errorMessage(outletState.error)}
        busy={busy || outletState.loading}
        onRetry={() => void run()}
      />
    </div>
  );
}
