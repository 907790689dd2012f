// Opens the guest-facing display from the counter. In a browser it is a
// named pop-up window; the desktop host's own display window is not wired yet.
import { isDesktopHost } from '../bridge/host';

export const CUSTOMER_DISPLAY_WINDOW = 'pantrova-cds';
const WINDOW_FEATURES = 'popup,width=1280,height=800';

export async function openCustomerDisplay(opener: Pick<Window, 'open'> = window): Promise<'opened' | 'popup-blocked'> {
  if (isDesktopHost()) throw new Error('Could not open the customer display');
  return opener.open('/cds', CUSTOMER_DISPLAY_WINDOW, WINDOW_FEATURES) ? 'opened' : 'popup-blocked';
}
