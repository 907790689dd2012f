// Which view this window shows: the counter, or the customer display on the
// guest-facing monitor.
import { BRAND, PRODUCT_NAME } from '../components/constants';

export type BootView = 'counter' | 'display';

export const DISPLAY_PATH = '/cds';

export function chooseView(location: Pick<Location, 'pathname' | 'search'>): BootView {
  const path = location.pathname.replace(/\/+$/, '');
  if (path === DISPLAY_PATH) return 'display';
  return new URLSearchParams(location.search).get('view') === 'cds' ? 'display' : 'counter';
}

export function documentTitleFor(view: BootView): string {
  return view === 'display' ? `${BRAND.name} · Customer Display` : PRODUCT_NAME;
}
