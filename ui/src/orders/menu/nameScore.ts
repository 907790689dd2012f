// How well a dish name answers a typed query: the ranking contract of the
// dish search. Scores are kept in tenths, as integers, so that equal names
// tie exactly and the order never hangs on floating-point noise.

export interface PreparedQuery {
  text: string; // lower case, white space runs made one space, trimmed
  // The query without its spaces, and for each of its characters the query
  // character before that character's first occurrence ('' for none).
  chars: string[];
  before: string[];
}

export function prepareQuery(query: string): PreparedQuery {
  const text = query.toLowerCase().replace(/\s+/g, ' ').trim();
  const chars: string[] = [];
  const before: string[] = [];
  for (const char of text.replace(/ /g, '')) {
    const first = text.indexOf(char);
    chars.push(char);
    before.push(first > 0 ? text[first - 1]! : '');
  }
  return { text, chars, before };
}

const NO_MATCH = -10;

function startsWord(name: string, at: number): boolean {
  return at === 0 || name[at - 1] === ' ';
}

// The score in tenths of a name already in lower case.
export function nameScoreTenths(lowerName: string, query: PreparedQuery): number {
  const { text, chars, before } = query;
  if (text === '') return 0;
  const at = lowerName.indexOf(text);
  if (at >= 0) {
    return 10_000 - 20 * at - (lowerName.length - text.length) + (startsWord(lowerName, at) ? 2000 : 0);
  }
  let sum = 0;
  let run = 0;
  let position = -1;
  for (let k = 0; k < chars.length; k++) {
    position = lowerName.indexOf(chars[k]!, position + 1);
    if (position < 0) return NO_MATCH;
    sum += 10;
    if (startsWord(lowerName, position)) sum += 15;
    // The run counts this match when it continues the previous one.
    const expected = before[k];
    run = position > 0 && expected !== '' && lowerName[position - 1] === expected ? run + 1 : 0;
    sum += 5 * run;
  }
  return 10 * sum - lowerName.length;
}

export function nameScore(name: string, query: string): number {
  return nameScoreTenths(name.toLowerCase(), prepareQuery(query)) / 10;
}

// The stretches of the name that the query matched, as [start, end) pairs,
// for the tile to highlight; empty when the query does not match.
export function nameMatchRanges(lowerName: string, query: PreparedQuery): Array<[number, number]> {
  const { text, chars } = query;
  if (text === '') return [];
  const at = lowerName.indexOf(text);
  if (at >= 0) return [[at, at + text.length]];
  const ranges: Array<[number, number]> = [];
  let position = -1;
  for (const char of chars) {
    position = lowerName.indexOf(char, position + 1);
    if (position < 0) return [];
    const last = ranges[ranges.length - 1];
    if (last && last[1] === position) last[1] = position + 1;
    else ranges.push([position, position + 1]);
  }
  return ranges;
}
