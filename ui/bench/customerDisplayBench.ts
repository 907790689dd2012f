// The counter's half of the customer display bench, run in a page of the same
// browser context as the built display ("/cds"): each cart change goes out
// through the real publisher, and the display's page answers on the bench
// channel once the frame that shows it has been drawn (displayInChromium.mjs).
// The display's page is the one in front; this one starts when told "go".
// Prints one JSON object of microseconds: the change-to-paint round trip.
import { buildDisplayCart, type DisplayCartLineSource, type DisplayTotals } from '../src/display/publisher/displayCart';
import { createDisplayPublisher } from '../src/display/publisher/displayPublisher';

const BENCH_ACK_CHANNEL = 'pantrova-cds-bench';
const CHANGES = 300;
const DISHES = ['Masala Dosa', 'Paneer Butter Masala', 'Veg Biryani', 'Butter Naan', 'Filter Coffee', 'पनीर टिक्का', 'Gulab Jamun'];

function percentile(samples: number[], p: number): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)]!;
}

// The cart a cashier builds: up to 40 lines, one added or its quantity changed per tap.
function cartAt(change: number) {
  const count = (change % 40) + 1;
  const lines: DisplayCartLineSource[] = Array.from({ length: count }, (_, index) => ({
    name: DISHES[index % DISHES.length]!,
    variantName: index % 3 === 0 ? 'Full' : null,
    modifierNames: index % 4 === 0 ? ['Extra cheese', 'Less spicy'] : [],
    quantity: 1 + (change % 3),
    amount: 120 * (1 + (change % 3)),
    isNc: index === 5,
  }));
  const subtotal = lines.reduce((sum, line) => sum + (line.isNc ? 0 : line.amount), 0);
  const tax = Math.round(subtotal * 2.5) / 100;
  const totals: DisplayTotals = {
    subtotal,
    discount: 0,
    serviceCharge: 0,
    cgst: tax,
    sgst: tax,
    vat: 0,
    cess: 0,
    packaging: 0,
    delivery: 0,
    roundOff: 0,
    grandTotal: subtotal + 2 * tax,
  };
  return buildDisplayCart({ label: `Bench ${change}`, lines, totals });
}

async function run(): Promise<void> {
  const publisher = createDisplayPublisher();
  const acks = new BroadcastChannel(BENCH_ACK_CHANNEL);
  let waiting: { label: string; resolve: () => void } | null = null;
  let go: () => void = () => {};
  const started = new Promise<void>((resolve) => (go = resolve));
  acks.onmessage = (event: MessageEvent<{ type?: string; label?: string }>) => {
    if (event.data.type === 'go') go();
    else if (waiting && event.data.label === waiting.label) waiting.resolve();
  };
  const shown = (label: string) => new Promise<void>((resolve) => (waiting = { label, resolve }));

  await started;
  const samples: number[] = [];
  for (let change = 0; change < CHANGES + 20; change++) {
    const label = `Bench ${change}`;
    const painted = shown(label);
    const start = performance.now();
    publisher.publish({ cart: cartAt(change) });
    await painted;
    if (change >= 20) samples.push((performance.now() - start) * 1000); // the first ones warm up
    // A cashier's taps fall anywhere in a frame.
    await new Promise((resolve) => setTimeout(resolve, Math.random() * 17));
  }
  publisher.close();
  acks.close();
  console.log(
    JSON.stringify({
      changeToPaintP95: percentile(samples, 95),
      changeToPaintP50: percentile(samples, 50),
      changes: samples.length,
    }),
  );
}

run().catch((error) => console.log(JSON.stringify({ error: String(error) })));
