// The search field's state: the typed input, the results of the text as it
// stood a moment ago (so typing stays fluid on a large menu), and the
// highlighted result, back on the first one at every keystroke.
import { useCallback, useEffect, useMemo, useState } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import { isSearchText, searchMenu } from './menuSearch';
import { splitQuantity } from './quickEntry';
import type { ShownResults } from './searchKeys';

export const SEARCH_DEFERRAL_MS = 60;

export interface MenuSearch {
  input: string;
  // The results on screen and the text they answer.
  shown: ShownResults;
  // A search text was typed: the category column shows none as current.
  typing: boolean;
  // The grid shows results rather than a category.
  searching: boolean;
  type(input: string): void;
  clear(): void;
  clearAfterPick(): void;
  setHighlight(highlight: number): void;
}

export function useMenuSearch(index: MenuIndex): MenuSearch {
  const [input, setInput] = useState('');
  const [settled, setSettled] = useState('');
  const [highlight, setHighlight] = useState(0);

  useEffect(() => {
    if (settled === input) return;
    const timer = setTimeout(() => setSettled(input), SEARCH_DEFERRAL_MS);
    return () => clearTimeout(timer);
  }, [input, settled]);

  const text = splitQuantity(settled).text;
  const results = useMemo(() => searchMenu(index, text), [index, text]);
  const type = useCallback((next: string) => {
    setInput(next);
    setHighlight(0);
  }, []);
  const clear = useCallback(() => {
    setInput('');
    setSettled('');
    setHighlight(0);
  }, []);
  // After a pick the grid goes back to its category a moment later, like
  // after a keystroke, so that the dish reaches the cart and its totals first.
  const clearAfterPick = useCallback(() => {
    setInput('');
    setHighlight(0);
  }, []);

  return {
    input,
    shown: { text, results, highlight: Math.min(highlight, Math.max(results.length - 1, 0)) },
    typing: isSearchText(splitQuantity(input).text),
    searching: isSearchText(text),
    type,
    clear,
    clearAfterPick,
    setHighlight,
  };
}
