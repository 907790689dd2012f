// The dish search on the generated 20 000-dish outlet: p95 of one
// keystroke's filtering and ranking, and the menu index's build, each against
// one JSON.parse of the same outlet data timed in the same run.
// Prints one JSON object of microseconds.
import { buildMenuIndex } from '../src/cloud/outlet/menuIndex';
import { largeOutletData } from '../src/cloud/testing/largeOutlet';
import { searchMenu } from '../src/orders/menu/menuSearch';
import { splitQuantity } from '../src/orders/menu/quickEntry';

function timed(run: () => unknown): number {
  const start = performance.now();
  run();
  return (performance.now() - start) * 1000;
}

function percentile(samples: number[], p: number): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)]!;
}

// Every prefix of what cashiers type: names, codes with a quantity, Hindi.
const TYPED = ['paneer tikka', 'kadhai pan', '1012*2', '15 * 1.5', 'dal makh', 'chk 65', 'मसाला डोसा', 'butter naan', 'zz'];
const keystrokes = TYPED.flatMap((text) => Array.from(text, (_, k) => text.slice(0, k + 1)));

const json = JSON.stringify(largeOutletData({ dishes: 20_000 }));
const data = JSON.parse(json);
let index = buildMenuIndex(data);

let shown = 0;
const keystroke = (input: string) => {
  shown += searchMenu(index, splitQuantity(input).text).length;
};
for (let round = 0; round < 5; round++) for (const input of keystrokes) keystroke(input); // warm-up

const search: number[] = [];
for (let round = 0; round < 20; round++) for (const input of keystrokes) search.push(timed(() => keystroke(input)));
const parse: number[] = [];
const build: number[] = [];
for (let round = 0; round < 15; round++) {
  parse.push(timed(() => JSON.parse(json)));
  build.push(timed(() => (index = buildMenuIndex(data))));
}
if (shown === 0) throw new Error('the search found nothing');

console.log(
  JSON.stringify({
    keystrokeP95: percentile(search, 95),
    keystrokeP50: percentile(search, 50),
    keystrokes: search.length,
    buildIndexP50: percentile(build, 50),
    jsonParseP50: percentile(parse, 50),
    jsonBytes: json.length,
  }),
);
