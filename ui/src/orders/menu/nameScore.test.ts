import { describe, expect, it } from 'vitest';
import { nameMatchRanges, nameScore, prepareQuery } from './nameScore';

describe('nameScore', () => {
  it.each([
    // A word start at 0: 1000 + 200 − 0.1 × (12 − 3).
    ['Paneer Tikka', 'pan', 1199.1],
    // A word start at 7: 1000 − 14 − 0.1 × (13 − 3) + 200, below the one above.
    ['Kadhai Paneer', 'pan', 1185],
    ['Kadhai Paneer', 'PANEER', 1185.3],
    // Inside a word after an earlier space: no word-start bonus.
    ['Kadhai Paneer', 'neer', 981.1],
    ['Paneer Tikka', '  Paneer   TIKKA ', 1200],
    ['पनीर टिक्का', 'पनीर', 1199.3],
    ['Paneer Tikka', '', 0],
    ['Paneer Tikka', '   ', 0],
    // Letters in order: 10 each, 15 more at a word start, 5 × the run.
    // p(0) 25; a(1) after "p" as in the query, run 1: 15; t(7) after a space as in the
    // query "pa ti", run 2: 35; i(8) after "t", run 3: 25; 100 − 1.2.
    ['Paneer Tikka', 'pa ti', 98.8],
    // p(0) 25; t(7) 25; k(9) 10, no runs; 60 − 1.2.
    ['Paneer Tikka', 'ptk', 58.8],
    // The last "n" is judged by its first occurrence in the query, which has nothing
    // before it, so the run ends although the name has "a" before it: 25 + 15 + 10 − 0.4.
    ['Naan', 'nan', 49.6],
    // A space of the query counts: "t" after a space in "m t" continues the run, in "mt" not.
    ['Masala Tea', 'm t', 54],
    ['Masala Tea', 'mt', 49],
    ['Paneer Tikka', 'pz', -1],
    ['Tea', 'tea latte', -1],
  ])('%j for %j scores %d', (name, query, score) => {
    expect(nameScore(name, query)).toBeCloseTo(score, 9);
  });
});

describe('nameMatchRanges', () => {
  it.each([
    ['kadhai paneer', 'Pan', [[7, 10]]],
    ['plain dosa', 'pan', [[0, 1], [2, 3], [4, 5]]],
    ['paneer tikka', 'pa ti', [[0, 2], [7, 9]]],
    ['paneer tikka', 'pz', []],
    ['paneer tikka', ' ', []],
  ])('%j for %j highlights %j', (lowerName, query, ranges) => {
    expect(nameMatchRanges(lowerName, prepareQuery(query))).toEqual(ranges);
  });
});
