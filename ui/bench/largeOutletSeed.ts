// Writes a seed document for pantrova-cloud --seed-file: the demo tenant,
// staff, tables, stations and printers with the generated 20 000-dish menu in
// place of the demo's, and beside it the short codes that go into the cart
// with one Enter (no dialog), in menu order.
// Usage: node largeOutletSeed.js DEMO_SEED OUT_SEED OUT_CODES
/* global process */
import { readFileSync, writeFileSync } from 'node:fs';
import { largeOutletData } from '../src/cloud/testing/largeOutlet';
import { dishNeedsDialog } from '../src/orders/menu/dishNeedsDialog';

const [demoFile, seedFile, codesFile] = process.argv.slice(2);
if (!demoFile || !seedFile || !codesFile) throw new Error('usage: largeOutletSeed.js DEMO_SEED OUT_SEED OUT_CODES');

const seed = JSON.parse(readFileSync(demoFile, 'utf8'));
const outlet = seed.outlets[0];
const large = largeOutletData();
const food = outlet.taxGroups.find((group: { taxType: string }) => group.taxType === 'GST_EXCLUSIVE').id;
const stations: string[] = outlet.stations.map((station: { id: string }) => station.id);

outlet.items = large.items.map((dish, n) => ({
  ...dish,
  imageUrl: null, // nothing fetched from outside this computer
  taxGroupId: food,
  hsnSacCode: '996331',
  packagingCharge: 0,
  kitchenStationId: stations[n % stations.length],
  isCombo: false,
  comboItems: [],
}));
outlet.categories = large.categories;
outlet.modifierGroups = large.modifierGroups;
// Everything that names a demo dish goes with the demo menu.
outlet.channelPrices = [];
outlet.schedules = [];
outlet.offers = [];
outlet.buffetPackages = [];
for (const customer of outlet.customers) delete customer.earlierVisits;
writeFileSync(seedFile, JSON.stringify(seed));

const activeCategories = new Set(large.categories.filter((category) => category.isActive !== false).map((c) => c.id));
const oneEnter = large.items.filter(
  (dish) =>
    dish.shortcode &&
    dish.isActive !== false &&
    dish.isInStock !== false &&
    activeCategories.has(dish.categoryId ?? '') &&
    !dishNeedsDialog(dish),
);
writeFileSync(codesFile, JSON.stringify(oneEnter.map((dish) => dish.shortcode)));
