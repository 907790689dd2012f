// The dish search: every active dish scored against one search text, the
// best shown first. Runs on each keystroke over menus of many thousand
// dishes, so it keeps only the shown results in order instead of sorting all.
import type { MenuIndex, SearchableDish } from '../../cloud/outlet/menuIndex';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { nameMatchRanges, nameScoreTenths, prepareQuery, type PreparedQuery } from './nameScore';

export const SHOWN_RESULTS = 80;

export type MatchedField = 'shortcode' | 'name' | 'regionalName';

export interface DishMatch {
  item: OutletMenuItem;
  score: number;
  field: MatchedField;
  // [start, end) stretches of the matched field to highlight.
  ranges: Array<[number, number]>;
}

interface Query {
  typed: string;
  code: string;
  name: PreparedQuery;
}

const EXACT_CODE = 50_000;
const CODE_PREFIX = 30_000;
const REGIONAL_NAME = 9_000;
const NO_MATCH = -10;

// A short code that starts with the text outranks every name.
function scoreTenths(dish: SearchableDish, query: Query): number {
  if (dish.upperCode !== '' && dish.upperCode.startsWith(query.code)) {
    return dish.upperCode === query.code ? EXACT_CODE : CODE_PREFIX - 10 * dish.upperCode.length;
  }
  const byName = nameScoreTenths(dish.lowerName, query.name);
  const byRegionalName = dish.regionalName.includes(query.typed) ? REGIONAL_NAME : NO_MATCH;
  return Math.max(byName, byRegionalName);
}

function matchOf(dish: SearchableDish, tenths: number, query: Query): DishMatch {
  const { item, upperCode, lowerName, regionalName } = dish;
  const score = tenths / 10;
  if (upperCode !== '' && upperCode.startsWith(query.code)) {
    return { item, score, field: 'shortcode', ranges: [[0, query.code.length]] };
  }
  if (tenths === nameScoreTenths(lowerName, query.name)) {
    // A name whose lower case changes its length cannot be highlighted letter by letter.
    const ranges = lowerName.length === (item.name ?? '').length ? nameMatchRanges(lowerName, query.name) : [];
    return { item, score, field: 'name', ranges };
  }
  const at = regionalName.indexOf(query.typed);
  return { item, score, field: 'regionalName', ranges: [[at, at + query.typed.length]] };
}

// The first position in the descending scores where a new score goes; it
// goes after equal scores, since earlier dishes win a tie.
function insertionPoint(scores: number[], tenths: number): number {
  let low = 0;
  let high = scores.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (scores[middle]! >= tenths) low = middle + 1;
    else high = middle;
  }
  return low;
}

function queryOf(text: string): Query {
  return { typed: text, code: text.trim().toUpperCase(), name: prepareQuery(text) };
}

// One dish's score for a search text, as the ranking compares it.
export function scoreDish(dish: SearchableDish, text: string): number {
  return scoreTenths(dish, queryOf(text)) / 10;
}

export function isSearchText(text: string): boolean {
  return text.trim() !== '';
}

// The shown results for a search text (without its quantity): scores above
// 0, highest first, ties in menu order (sort order, then name).
export function searchMenu(index: MenuIndex, text: string): DishMatch[] {
  if (!isSearchText(text)) return [];
  const query = queryOf(text);
  const scores: number[] = [];
  const dishes: SearchableDish[] = [];
  for (const dish of index.searchable) {
    const tenths = scoreTenths(dish, query);
    if (tenths <= 0) continue;
    if (scores.length === SHOWN_RESULTS && tenths <= scores[SHOWN_RESULTS - 1]!) continue;
    const at = insertionPoint(scores, tenths);
    scores.splice(at, 0, tenths);
    dishes.splice(at, 0, dish);
    if (scores.length > SHOWN_RESULTS) {
      scores.pop();
      dishes.pop();
    }
  }
  return dishes.map((dish, k) => matchOf(dish, scores[k]!, query));
}

// The active dish whose name answers the text best (the first on a tie), or
// null when no name scores above 0: what Enter picks before the shown
// results have caught up with the typing.
export function bestNameMatch(index: MenuIndex, text: string): OutletMenuItem | null {
  const query = prepareQuery(text);
  let best: OutletMenuItem | null = null;
  let bestTenths = 0;
  for (const dish of index.searchable) {
    const tenths = nameScoreTenths(dish.lowerName, query);
    if (tenths > bestTenths) {
      best = dish.item;
      bestTenths = tenths;
    }
  }
  return best;
}

// What the grid shows without a search text: the chosen category, or every
// active dish for "All items" (null).
export function browseMenu(index: MenuIndex, categoryId: string | null): OutletMenuItem[] {
  if (categoryId === null) return index.activeItems;
  return index.itemsByCategory.get(categoryId) ?? [];
}
