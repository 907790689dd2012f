// The grid's view, kept on this computer. Until the cashier chooses, a menu
// with dish photos opens on the photos and one without on the compact list.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { MenuView } from './gridGeometry';

export const MENU_VIEW_KEY = 'pantrova.counter.menuView';

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null; // blocked site storage: the default view every time
  }
}

export function storedMenuView(): MenuView | null {
  try {
    const stored = storage()?.getItem(MENU_VIEW_KEY);
    return stored === 'photos' || stored === 'list' ? stored : null;
  } catch {
    return null;
  }
}

export function storeMenuView(view: MenuView): void {
  try {
    storage()?.setItem(MENU_VIEW_KEY, view);
  } catch {
    // not kept: the default view after a restart
  }
}

export function defaultMenuView(index: MenuIndex): MenuView {
  return index.activeItems.some((item) => Boolean(item.imageUrl)) ? 'photos' : 'list';
}
