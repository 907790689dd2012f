// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { applyStoredTheme, THEME_STORAGE_KEY } from './theme';

function storageHolding(value: string | null) {
  return () => ({ getItem: (key: string) => (key === THEME_STORAGE_KEY ? value : null) });
}

describe('applyStoredTheme', () => {
  const cases: ReadonlyArray<{ name: string; storage: Parameters<typeof applyStoredTheme>[1]; dark: boolean }> = [
    { name: '"dark" turns the dark theme on', storage: storageHolding('dark'), dark: true },
    { name: '"Dark" in another case stays light', storage: storageHolding('Dark'), dark: false },
    { name: '"light" stays light', storage: storageHolding('light'), dark: false },
    { name: 'no stored value stays light', storage: storageHolding(null), dark: false },
    {
      name: 'a storage that cannot be opened stays light',
      storage: () => {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
      dark: false,
    },
    {
      name: 'a read that throws stays light',
      storage: () => ({
        getItem: () => {
          throw new Error('storage is disabled');
        },
      }),
      dark: false,
    },
  ];

  for (const { name, storage, dark } of cases) {
    it(name, () => {
      // Starts dark so that "stays light" also proves the class is cleared.
      const root = document.createElement('html');
      root.classList.add('dark');
      applyStoredTheme(root, storage);
      expect(root.classList.contains('dark')).toBe(dark);
    });
  }

  it('reads the page storage by default', () => {
    window.localStorage.setItem(THEME_STORAGE_KEY, 'dark');
    try {
      applyStoredTheme();
      expect(document.documentElement.classList.contains('dark')).toBe(true);
    } finally {
      window.localStorage.removeItem(THEME_STORAGE_KEY);
      document.documentElement.classList.remove('dark');
    }
  });
});
