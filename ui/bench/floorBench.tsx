// The floor plan of a generated outlet with 300 tables in 6 zones, drawn by
// the real screen: p95 of one "table.updated" event from its arrival to the
// changed tile laid out again, against drawing one tile on its own, both
// timed in the same run. Prints one JSON object of microseconds.
import { QueryClientProvider } from '@tanstack/react-query';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { MemoryRouter } from 'react-router';
import type { FloorSnapshot, FloorTable } from '../src/cloud/api/floor';
import { queryClient } from '../src/cloud/cache';
import { applyEventEffect, type EffectContext } from '../src/cloud/live/eventEffects';
import { parseLiveFrame } from '../src/cloud/live/liveMessage';
import { floorKeys } from '../src/cloud/queries/floorQueries';
import { GUIDE_DONE_KEY_PREFIX } from '../src/components/guides/guideStorage';
import { FloorScreen } from '../src/floor/FloorScreen';
import { FloorTile } from '../src/floor/FloorTile';
import { FLOOR_GUIDE_ID } from '../src/floor/floorGuide';
import { tileName } from '../src/floor/tileText';
import baseCss from '../src/styles/base.css';
import floorCss from '../src/floor/floor.css';

const ZONES = 6;
const TABLES = 300;
const STATUSES = ['VACANT', 'SEATED', 'RUNNING', 'FOOD_DELAYED', 'BILLED', 'DIRTY'];
const NOW = Date.parse('2025-03-10T14:00:00.000Z');

function generatedTable(index: number, round: number): FloorTable {
  const status = STATUSES[(index + round) % STATUSES.length]!;
  const zone = index % ZONES;
  return {
    id: `t-${index}`,
    zoneId: `z-${zone}`,
    zoneName: `Zone ${zone + 1}`,
    tableCode: `T${index + 1}`,
    capacity: 2 + ((index + round) % 5) * 2,
    shape: ['ROUND', 'RECT', 'SQUARE'][index % 3]!,
    status,
    isActive: true,
    assignedWaiterId: null,
    liveOrder:
      status === 'VACANT'
        ? null
        : {
            orderId: `o-${index}-${round}`,
            status: status === 'BILLED' ? 'BILLED' : 'KOT_FIRED',
            pax: 1 + (index % 6),
            itemCount: 3 + round,
            grandTotal: 250 + index * 13.5 + round,
            seatedAt: new Date(NOW - (index % 150) * 60_000).toISOString(),
            waiterName: `Waiter ${index % 12}`,
          },
  };
}

const floor: FloorSnapshot = {
  zones: Array.from({ length: ZONES }, (_, zone) => ({ id: `z-${zone}`, name: `Zone ${zone + 1}`, isActive: true, sortOrder: zone })),
  tables: Array.from({ length: TABLES }, (_, index) => generatedTable(index, 0)),
};

function percentile(samples: number[], p: number): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)]!;
}

const style = document.createElement('style');
style.textContent = `${baseCss}\n${floorCss}`;
document.head.append(style);
localStorage.setItem(`${GUIDE_DONE_KEY_PREFIX}${FLOOR_GUIDE_ID}`, 'done');

const effects: EffectContext = { queryClient, outlet: {} as EffectContext['outlet'] };
const labelOf = (table: FloorTable) => tileName(table, 0);

// Resolves once the tile of the table carries its new name, then lays it out.
function repainted(table: FloorTable): Promise<void> {
  const name = labelOf(table);
  return new Promise((resolve) => {
    const seen = new MutationObserver(() => {
      const tile = document.querySelector(`[aria-label="${CSS.escape(name)}"]`);
      if (!tile) return;
      seen.disconnect();
      tile.getBoundingClientRect();
      resolve();
    });
    seen.observe(document.body, { subtree: true, attributes: true, attributeFilter: ['aria-label'] });
  });
}

// A socket's frame arrives as a task of its own, at any moment of the
// display's 16.7 ms frame: the waits before the samples spread over 1-17 ms.
let arrivals = 0;
const frameArrives = () =>
  new Promise<void>((resolve) => {
    arrivals += 1;
    setTimeout(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    }, 1 + ((arrivals * 7) % 17));
  });

async function eventToTile(round: number, index: number): Promise<number> {
  const changed = generatedTable(index, round);
  const frame = JSON.stringify({ type: 'table.updated', payload: changed });
  const done = repainted(changed);
  await frameArrives();
  const start = performance.now();
  applyEventEffect(parseLiveFrame(frame)!, effects);
  await done;
  return (performance.now() - start) * 1000;
}

function drawOneTile(host: HTMLElement, index: number): number {
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() =>
    root.render(
      <FloorTile table={generatedTable(index, 1)} unsentLines={0} nowMs={NOW} canSettle onTap={() => {}} onActions={() => {}} onBill={() => {}} />,
    ),
  );
  host.getBoundingClientRect();
  const spent = (performance.now() - start) * 1000;
  root.unmount();
  return spent;
}

async function main() {
  queryClient.setDefaultOptions({ queries: { staleTime: Infinity, retry: false } });
  queryClient.setQueryData(floorKeys.floor(), floor);
  const host = document.createElement('div');
  document.body.append(host);
  flushSync(() =>
    createRoot(host).render(
      <QueryClientProvider client={queryClient}>
        <MemoryRouter initialEntries={['/floor']}>
          <FloorScreen hasPermission={() => true} />
        </MemoryRouter>
      </QueryClientProvider>,
    ),
  );
  await new Promise((resolve) => setTimeout(resolve, 50));
  const tiles = document.querySelectorAll('.floor-tile').length;
  if (tiles !== TABLES) throw new Error(`the plan shows ${tiles} tiles, not ${TABLES}`);

  const events: number[] = [];
  for (let round = 1; round <= 12; round++) {
    for (let step = 0; step < 50; step++) {
      const sample = await eventToTile(round, (step * 37 + round * 11) % TABLES);
      if (round > 2) events.push(sample); // the first rounds warm up
    }
  }
  const single = document.createElement('div');
  single.className = 'floor-grid';
  document.body.append(single);
  const tileDraws: number[] = [];
  for (let draw = 0; draw < 250; draw++) {
    const sample = drawOneTile(single, draw % TABLES);
    if (draw >= 50) tileDraws.push(sample);
  }
  console.log(
    JSON.stringify({
      eventToTileP95: percentile(events, 95),
      eventToTileP50: percentile(events, 50),
      events: events.length,
      oneTileP50: percentile(tileDraws, 50),
      oneTileP95: percentile(tileDraws, 95),
      tables: TABLES,
    }),
  );
}

main().catch((error) => console.log(JSON.stringify({ error: String(error?.stack ?? error) })));
