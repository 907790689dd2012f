// For the cart's tests: a plain dish line and the webview's local storage as
// the cart store sees it, text under a key.
import type { StateStorage } from 'zustand/middleware';
import { plainCartLine, type NewCartLine } from './cartLines';

export const plainDal: NewCartLine = plainCartLine('dish-dal', 1);

// A store made again over the same texts reads what the last one wrote, as after a restart.
export function storageOver(texts: Map<string, string>): StateStorage {
  return {
    getItem: (key) => texts.get(key) ?? null,
    setItem: (key, value) => void texts.set(key, value),
    removeItem: (key) => void texts.delete(key),
  };
}
