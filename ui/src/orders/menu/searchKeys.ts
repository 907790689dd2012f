// What Enter and the arrow keys do in the dish search field, decided from
// the typed input and the results on screen, which may lag behind the typing.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { bestNameMatch, isSearchText, type DishMatch } from './menuSearch';
import { parseShortcodeEntry, splitQuantity } from './quickEntry';

export interface ShownResults {
  text: string; // the search text these results answer
  results: readonly DishMatch[];
  highlight: number;
}

export type EnterAction =
  | { kind: 'pick'; item: OutletMenuItem; quantity: number }
  | { kind: 'nothing' }
  | { kind: 'noMatch'; message: string };

export function enterAction(index: MenuIndex, input: string, shown: ShownResults): EnterAction {
  const entry = parseShortcodeEntry(input);
  const coded = entry && index.itemsByShortcode.get(entry.code);
  if (entry && coded) return { kind: 'pick', item: coded, quantity: entry.quantity };

  const { text, quantity } = splitQuantity(input);
  if (!isSearchText(text)) return { kind: 'nothing' };
  const noMatch: EnterAction = { kind: 'noMatch', message: `No item matches “${text.trim()}”` };
  if (shown.text !== text) {
    // The results are still for an earlier keystroke: a code typed whole
    // ("101 * 1.5") would rank first once they catch up; else rank by name now.
    const coded = index.itemsByShortcode.get(text.trim().toUpperCase());
    if (coded) return { kind: 'pick', item: coded, quantity };
    const best = bestNameMatch(index, text);
    return best ? { kind: 'pick', item: best, quantity } : noMatch;
  }
  const highlighted = shown.results[Math.min(Math.max(shown.highlight, 0), shown.results.length - 1)];
  return highlighted ? { kind: 'pick', item: highlighted.item, quantity } : noMatch;
}

// The warning instead of adding a dish that ran out.
export function outOfStockWarning(item: OutletMenuItem): string | null {
  return item.isInStock === false ? `${item.name ?? 'This item'} is out of stock` : null;
}

export type HighlightKey = 'ArrowDown' | 'ArrowUp' | 'ArrowRight' | 'ArrowLeft';

export interface HighlightGrid {
  columns: number; // tiles in a row of the grid on screen
  count: number; // results shown
  cursorAtEnd: boolean; // the text cursor stands after the last character
}

// The new highlighted result, or null when the key belongs to the text
// cursor instead (left at the first result, right before the end of the text).
export function moveHighlight(highlight: number, key: HighlightKey, grid: HighlightGrid): number | null {
  if (grid.count === 0) return null;
  let step: number;
  if (key === 'ArrowDown') step = Math.max(grid.columns, 1);
  else if (key === 'ArrowUp') step = -Math.max(grid.columns, 1);
  else if (key === 'ArrowRight') {
    if (!grid.cursorAtEnd) return null;
    step = 1;
  } else {
    if (highlight <= 0) return null;
    step = -1;
  }
  return Math.min(Math.max(highlight + step, 0), grid.count - 1);
}
