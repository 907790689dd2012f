// The stored colour theme, applied before the first view draws.

export const THEME_STORAGE_KEY = 'pantrova-theme';
export const DARK_THEME_CLASS = 'dark';

type StorageReader = () => Pick<Storage, 'getItem'>;

const pageStorage: StorageReader = () => window.localStorage;

// Only the exact value "dark" turns the dark theme on; a storage that cannot
// be read (private mode, blocked site data) leaves the page light.
export function applyStoredTheme(
  root: Element = document.documentElement,
  storage: StorageReader = pageStorage,
): void {
  root.classList.toggle(DARK_THEME_CLASS, storedThemeIsDark(storage));
}

function storedThemeIsDark(storage: StorageReader): boolean {
  try {
    return storage().getItem(THEME_STORAGE_KEY) === 'dark';
  } catch {
    return false;
  }
}
