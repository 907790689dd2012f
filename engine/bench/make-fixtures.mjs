// Writes the benchmark inputs: a realistic dine-in cart against a full outlet,
// and a large party order for the offers engine. Deterministic (seeded).
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';

const out = process.argv[2] ?? '.';
mkdirSync(out, { recursive: true });

let seed = 20261222;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pick = (list) => list[Math.floor(random() * list.length)];

const taxGroups = [
  { id: 'gst5', taxType: 'GST_EXCLUSIVE', cgstPct: 2.5, sgstPct: 2.5, vatPct: 0, cessPct: 0 },
  { id: 'gst18in', taxType: 'GST_INCLUSIVE', cgstPct: 9, sgstPct: 9, vatPct: 0, cessPct: 0 },
  { id: 'liquor', taxType: 'STATE_LIQUOR_VAT', cgstPct: 0, sgstPct: 0, vatPct: 20, cessPct: 0 },
];
const categories = ['starters', 'mains', 'breads', 'desserts', 'bar', 'weighed'].map((id, i) => ({
  id, name: id, isActive: true, sortOrder: i,
}));
const modifierGroups = [
  { id: 'mg-extras', name: 'Extras', modifiers: [
    { id: 'm-cheese', name: 'Cheese', extraPrice: 30, isActive: true, isAllergyWarning: true },
    { id: 'm-butter', name: 'Butter', extraPrice: 15, isActive: true, isAllergyWarning: false },
    { id: 'm-spicy', name: 'Extra spicy', extraPrice: 0, isActive: true, isAllergyWarning: false },
  ] },
];
const items = [];
for (let i = 0; i < 60; i++) {
  const category = i < 50 ? categories[i % 4].id : i < 55 ? 'bar' : 'weighed';
  items.push({
    id: `item-${i}`, name: `Dish ${i}`, categoryId: category, isActive: true, sortOrder: i,
    basePrice: 80 + ((i * 37) % 420) + (i % 3 === 0 ? 0.5 : 0),
    variants: i % 7 === 0 ? [
      { id: `item-${i}-half`, name: 'Half', priceOverride: 90 + i, isActive: true, sortOrder: 1 },
      { id: `item-${i}-full`, name: 'Full', priceOverride: null, isActive: true, sortOrder: 2 },
    ] : [],
    modifierGroupIds: i % 5 === 0 ? ['mg-extras'] : [],
    isOpenPrice: false,
    taxGroupId: category === 'bar' ? 'liquor' : i % 6 === 0 ? 'gst18in' : 'gst5',
    packagingCharge: i % 4 === 0 ? 10 : 0,
  });
}
const schedules = [
  { id: 'happy-hour', isActive: true, startTime: '17:00', endTime: '20:00', daysOfWeek: [1, 2, 3, 4, 5],
    discountPct: 10, appliesTo: { categoryIds: ['bar'], itemIds: [], channels: [] } },
  { id: 'late-night', isActive: true, startTime: '22:00', endTime: '02:00', daysOfWeek: [5, 6],
    discountPct: 0, appliesTo: null },
];
const channelPrices = [];
for (let i = 0; i < 60; i += 3) {
  channelPrices.push({ menuItemId: `item-${i}`, channel: 'DINE_IN', variantId: null, zoneId: 'zone-terrace',
    scheduleId: null, price: items[i].basePrice + 20 });
  channelPrices.push({ menuItemId: `item-${i}`, channel: 'TAKEAWAY', variantId: null, zoneId: null,
    scheduleId: null, price: items[i].basePrice - 5 });
  channelPrices.push({ menuItemId: `item-${i}`, channel: 'DINE_IN', variantId: null, zoneId: null,
    scheduleId: 'late-night', price: items[i].basePrice + 40 });
}
const when = (extra = {}) => ({ days: [], from: null, to: null, channels: [], orderTypes: [], guest: 'ANY',
  minBill: 0, ...extra });
const rule = (extra = {}) => ({ when: when(extra.when), on: { categoryIds: [], itemIds: [], excludeItemIds: [],
  ...(extra.on ?? {}) }, get: null, qty: 1, getQty: 1, percent: null, flat: null, price: null,
  maxTimesPerBill: null, addOnsIncluded: false, alcohol: true, maxDiscount: null, giftItemId: null,
  ...Object.fromEntries(Object.entries(extra).filter(([k]) => k !== 'when' && k !== 'on')) });
const offer = (id, kind, r, extra = {}) => ({ id, code: null, name: `Offer ${id}`, guestText: null, kind,
  stacking: 'COMBINABLE', priority: 0, isActive: true, isPrivate: false, outletIds: [], validFrom: null,
  validTo: null, usageLimit: null, usedCount: 0, budget: null, givenAmount: 0, perGuestLimit: null,
  rule: rule(r), ...extra });
const offers = [];
for (let k = 0; k < 6; k++) {
  offers.push(offer(`bg-${k}`, 'BUY_GET', { qty: 1 + (k % 2), getQty: 1, on: { categoryIds: [categories[k % 4].id] },
    maxTimesPerBill: k % 3 === 0 ? null : 2 }, { priority: k % 3 }));
  offers.push(offer(`bgget-${k}`, 'BUY_GET', { qty: 2, getQty: 1, percent: 50, on: { categoryIds: ['mains'] },
    get: { categoryIds: ['desserts'], itemIds: [], excludeItemIds: [] } }, { code: k === 0 ? 'DESSERT50' : null }));
  offers.push(offer(`bundle-${k}`, 'BUNDLE_PRICE', { qty: 2 + (k % 2), price: 300 + 50 * k,
    on: { categoryIds: [categories[(k + 1) % 4].id] }, maxTimesPerBill: 3 }));
  offers.push(offer(`item-${k}`, 'ITEM_OFF', k % 3 === 0 ? { percent: 15, on: { itemIds: [`item-${k * 5}`] } }
    : k % 3 === 1 ? { flat: 20, on: { categoryIds: ['breads'] } } : { price: 99, on: { categoryIds: ['starters'] } },
  { stacking: k === 5 ? 'ALONE' : 'COMBINABLE', priority: k }));
  offers.push(k < 3
    ? offer(`gift-${k}`, 'GIFT', { giftItemId: `item-${40 + k}`, when: { minBill: 500 * (k + 1) } })
    : offer(`bill-${k}`, 'BILL_OFF', k === 3 ? { percent: 10, maxDiscount: 250, when: { minBill: 1000 } }
      : { flat: 100, when: { days: [1, 2, 3, 4, 5, 6, 7], from: '12:00', to: '23:00' } },
    { code: k === 5 ? 'FLAT100' : null }));
}
const outlet = {
  outlet: { id: 'outlet-demo', outletName: 'Demo Outlet', brandName: 'Pantrova Demo', timezone: 'Asia/Kolkata',
    businessDate: '2026-12-22', gstin: '29ABCDE1234F1Z5', version: 3,
    settings: { serviceChargePct: 5, serviceChargeDefaultOn: true, defaultDeliveryCharge: 40,
      chargesTax: { cgstPct: 9, sgstPct: 9 }, rounding: 'NEAREST_1', discountOnAlcohol: false } },
  tenant: { name: 'Pantrova Demo', logoUrl: null },
  items, categories, modifierGroups, taxGroups, channelPrices, schedules, offers,
  zones: [
    { id: 'zone-main', name: 'Main hall', isActive: true, sortOrder: 1, defaultPriceChannel: null, serviceChargePct: null },
    { id: 'zone-terrace', name: 'Terrace', isActive: true, sortOrder: 2, defaultPriceChannel: null, serviceChargePct: 7.5 },
  ],
  tables: [{ id: 'table-t4', code: 'T4', zoneId: 'zone-terrace', capacity: 6 }],
  maxDiscountPct: 20, menuVersion: 7, serverTime: '2026-12-22T13:30:00.000Z',
};

const lines = [];
for (let i = 0; i < 40; i++) {
  const item = i === 10 || i === 20 ? items[50 + i / 10] : i % 9 === 4 ? items[55 + (i % 5)] : pick(items.slice(0, 50));
  const weighed = item.categoryId === 'weighed';
  lines.push({
    key: `line-${String(i).padStart(2, '0')}`, menuItemId: item.id,
    variantId: item.variants.length ? item.variants[i % 2].id : null,
    modifierIds: item.modifierGroupIds.length ? ['m-cheese', 'm-butter'].slice(0, 1 + (i % 2)) : [],
    quantity: weighed ? 0.75 + (i % 3) * 0.125 : 1 + (i % 3), seatNumber: null, courseNumber: 1, hold: false,
    notes: null, openPrice: null, isNc: i === 33, ncReason: i === 33 ? 'Staff meal' : null,
  });
}
const draft = { newOrderId: '019b4a1e-0000-7000-8000-000000000001', orderType: 'DINE_IN', tableId: 'table-t4',
  roomNumber: null, pax: 6, waiterId: null, customer: null, deliveryAddress: null, notes: null,
  discount: { kind: 'PERCENT', value: 5, reason: 'Regular guest' }, couponCode: null,
  serviceChargeEnabled: null, lines, updatedAt: 1766410200000 };
writeFileSync(join(out, 'realistic-order.json'), JSON.stringify({ outlet, order: null, draft,
  now: '2026-12-22T13:30:00.000Z' }));

// The party order: 40 lines of 999 pieces with a buy-get offer naming its free dishes, a bundle and a gift.
const partyLines = [];
for (let i = 0; i < 40; i++) {
  partyLines.push({ id: `p-${i}`, itemId: `item-${i}`, categoryId: categories[i % 4].id, quantity: 999,
    unitPrice: 100 + ((i * 53) % 400), modifiersTotal: i % 5 === 0 ? 30 : 0, isLiquor: false, isNc: false,
    clock: null, locked: null });
}
const partyOffers = [
  offer('party-bg', 'BUY_GET', { qty: 2, getQty: 1, percent: 100, on: { categoryIds: ['mains', 'starters'] },
    get: { categoryIds: ['desserts'], itemIds: [], excludeItemIds: [] } }),
  offer('party-bundle', 'BUNDLE_PRICE', { qty: 3, price: 500, on: { categoryIds: ['breads'] } }),
  offer('party-gift', 'GIFT', { giftItemId: 'item-3', maxTimesPerBill: 5 }),
];
writeFileSync(join(out, 'party-offers.json'), JSON.stringify({
  lines: partyLines, offers: partyOffers, codes: [], removedOfferIds: [],
  context: { now: '2026-12-22T13:30:00.000Z', clock: { isoDayOfWeek: 2, minuteOfDay: 1140 }, outletId: 'outlet-demo',
    channel: 'DINE_IN', orderType: 'DINE_IN', guest: null, discountOnAlcohol: true },
  manual: null,
}));
// The receipts' bill: 120 lines with a UPI QR on 80 mm, as the bill-layout call takes it.
const receiptDishes = ['Paneer Butter Masala', 'Butter Naan', 'Chicken Dum Biryani Hyderabadi', 'Masala Chaas',
  'Veg Manchurian Dry', 'Kingfisher Premium 650ml'];
const receiptLines = [];
for (let i = 0; i < 120; i++) {
  const unitPrice = 40 + (i % 9) * 35, quantity = 1 + (i % 3);
  const gross = unitPrice * quantity, tax = gross * 0.025;
  receiptLines.push({ name: `${receiptDishes[i % 6]} ${i}`, quantity, unitPrice, gross, taxableValue: gross,
    cgstPct: 2.5, sgstPct: 2.5, cgst: tax, sgst: tax, total: gross + 2 * tax, hsnSacCode: '996331',
    ...(i % 4 === 0 ? { variantName: 'Full' } : {}),
    ...(i % 10 === 0 ? { parts: ['Veg Manchurian', '2 x Hakka Noodles'] } : {}) });
}
writeFileSync(join(out, 'receipts-bill-120.json'), JSON.stringify({
  paperWidthMm: 80, cut: 'PARTIAL',
  settings: { showTaxBreakup: true, showHsnCode: true, showDynamicUpiQr: true, showPhone: true, showGstin: true,
    footerLines: ['Thank you!'] },
  bill: { header: { brandName: 'Spice Route', outletName: 'Spice Route Indiranagar', phone: '080-41234567',
    gstin: '29ABCDE1234F1Z5' }, invoiceNumber: 'A/1200', billedAt: '2024-12-25T15:35:00Z', zone: 'Asia/Kolkata',
  orderType: 'Dine-In', lines: receiptLines, subtotal: 50000, totalTax: 2500, grandTotal: 52500, balanceDue: 52500,
  upiQrPayload: 'upi://pay?pa=spiceroute%40okaxis&pn=Spice%20Route&am=52500.00&cu=INR&tn=Bill%20A%2F1200' },
}));

console.log(`fixtures written to ${out}`);
