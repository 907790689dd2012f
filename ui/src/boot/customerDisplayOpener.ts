// Opens the guest-facing display from the counter: in a browser a named pop-up
// window; in the desktop host a window of its own, full screen on another
// monitor when there is one.
import { isDesktopHost, type HostGlobals } from '../bridge/host';
import {
  focusHostWindow,
  listHostMonitors,
  openHostWindow,
  type HostMonitors,
  type HostWindowRequest,
} from '../bridge/hostWindows';

export const CUSTOMER_DISPLAY_WINDOW = 'pantrova-cds';
const WINDOW_FEATURES = 'popup,width=1280,height=800';

const DISPLAY_WINDOW_LABEL = 'cds';
const DISPLAY_WINDOW_TITLE = 'Pantrova · Customer Display';
const DISPLAY_OPEN_FAILED = 'Could not open the customer display';
const DISPLAY_PAGE = 'index.html?view=cds';
const WINDOWED = { width: 1024, height: 640 };

type Placement = Pick<HostWindowRequest, 'x' | 'y' | 'width' | 'height' | 'centred' | 'fullscreen' | 'decorations'>;

// The first monitor placed elsewhere than the counter's (the first monitor's,
// when the host cannot tell which is the counter's) gets the display full
// screen without a frame; otherwise a framed window in the middle.
export function displayPlacement({ monitors, current }: HostMonitors): Placement {
  const counter = (current !== null ? monitors[current] : undefined) ?? monitors[0];
  const other = counter && monitors.find((monitor) => monitor.x !== counter.x || monitor.y !== counter.y);
  if (other) {
    const { x, y, width, height } = other;
    return { x, y, width, height, centred: false, fullscreen: true, decorations: false };
  }
  return { x: 0, y: 0, ...WINDOWED, centred: true, fullscreen: false, decorations: true };
}

// The host's sentence when it gave one, else the product's own.
function openFailure(error: unknown): Error {
  if (typeof error === 'string' && error !== '') return new Error(error);
  if (error instanceof Error && error.message !== '') return error;
  return new Error(DISPLAY_OPEN_FAILED);
}

async function openInHost(scope?: HostGlobals): Promise<void> {
  if (await focusHostWindow(DISPLAY_WINDOW_LABEL, scope)) return;
  const placement = displayPlacement(await listHostMonitors(scope));
  await openHostWindow(
    {
      label: DISPLAY_WINDOW_LABEL,
      url: DISPLAY_PAGE,
      title: DISPLAY_WINDOW_TITLE,
      ...placement,
      focus: false,
      resizable: true,
    },
    scope,
  );
}

export async function openCustomerDisplay(
  opener: Pick<Window, 'open'> = window,
  scope?: HostGlobals,
): Promise<'opened' | 'popup-blocked'> {
  if (isDesktopHost(scope)) {
    try {
      await openInHost(scope);
    } catch (error) {
      throw openFailure(error);
    }
    return 'opened';
  }
  return opener.open('/cds', CUSTOMER_DISPLAY_WINDOW, WINDOW_FEATURES) ? 'opened' : 'popup-blocked';
}
