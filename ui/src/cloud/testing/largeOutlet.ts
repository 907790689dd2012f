// A generated outlet of many thousand dishes, the same for the same seed:
// the large-menu fixture of the tests and the menu of the benchmarks. Names
// are built as a restaurant writes them, some in Devanagari, most with a
// numeric short code and many with a Hindi name beside the English one.
import type { ModifierGroup } from '../../money/moneyRecords';
import type { MenuCategory, OutletData, OutletMenuItem } from '../outlet/outletRecords';

export interface LargeOutletOptions {
  dishes?: number;
  seed?: number;
}

// Deterministic 32-bit generator (mulberry32).
function randomSource(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

type Word = readonly [english: string, hindi: string];

const BASES: readonly Word[] = [
  ['Paneer', 'पनीर'], ['Chicken', 'चिकन'], ['Mutton', 'मटन'], ['Fish', 'मछली'], ['Prawn', 'झींगा'],
  ['Aloo', 'आलू'], ['Gobi', 'गोभी'], ['Dal', 'दाल'], ['Chana', 'चना'], ['Rajma', 'राजमा'],
  ['Bhindi', 'भिंडी'], ['Mushroom', 'मशरूम'], ['Egg', 'अंडा'], ['Veg', 'वेज'], ['Corn', 'कॉर्न'],
  ['Palak', 'पालक'], ['Matar', 'मटर'], ['Baingan', 'बैंगन'], ['Soya', 'सोया'], ['Malai Kofta', 'मलाई कोफ़्ता'],
  ['Keema', 'कीमा'], ['Lamb', 'लैम्ब'], ['Crab', 'केकड़ा'], ['Pomfret', 'पॉम्फ्रेट'], ['Surmai', 'सुरमई'],
  ['Jeera', 'जीरा'], ['Methi', 'मेथी'], ['Kaju', 'काजू'], ['Lauki', 'लौकी'], ['Tofu', 'टोफू'],
  ['Idli', 'इडली'], ['Dosa', 'डोसा'], ['Uttapam', 'उत्तपम'], ['Pav Bhaji', 'पाव भाजी'], ['Chole', 'छोले'],
  ['Kulcha', 'कुलचा'], ['Naan', 'नान'], ['Roti', 'रोटी'], ['Rice', 'चावल'], ['Noodles', 'नूडल्स'],
];

// Styles that stand before the base ("Kadhai Paneer") and after it ("Paneer Tikka").
const BEFORE: readonly Word[] = [
  ['Kadhai', 'कढ़ाई'], ['Shahi', 'शाही'], ['Butter', 'बटर'], ['Tandoori', 'तंदूरी'], ['Chilli', 'चिल्ली'],
  ['Hyderabadi', 'हैदराबादी'], ['Amritsari', 'अमृतसरी'], ['Lucknowi', 'लखनवी'], ['Malabar', 'मालाबार'],
  ['Kolhapuri', 'कोल्हापुरी'], ['Chettinad', 'चेट्टीनाड'], ['Masala', 'मसाला'], ['Garlic', 'लहसुनी'],
  ['Schezwan', 'शेज़वान'], ['Hakka', 'हक्का'], ['Mysore', 'मैसूर'],
];
const AFTER: readonly Word[] = [
  ['Tikka', 'टिक्का'], ['Masala', 'मसाला'], ['Makhani', 'मखनी'], ['Do Pyaza', 'दो प्याज़ा'], ['Korma', 'कोरमा'],
  ['Biryani', 'बिरयानी'], ['Pulao', 'पुलाव'], ['Curry', 'करी'], ['Fry', 'फ्राई'], ['65', '65'],
  ['Lababdar', 'लबाबदार'], ['Handi', 'हांडी'], ['Achari', 'अचारी'], ['Manchurian', 'मंचूरियन'], ['Roll', 'रोल'],
  ['Pakora', 'पकोड़ा'], ['Paratha', 'पराठा'], ['Seekh Kebab', 'सीख कबाब'], ['Tawa', 'तवा'], ['Jalfrezi', 'जलफ्रेज़ी'],
  ['Vindaloo', 'विंदालू'], ['Saagwala', 'सागवाला'], ['Bhurji', 'भुर्जी'], ['Kathi Roll', 'काठी रोल'],
];
const SUFFIXES: readonly Word[] = [
  ['', ''], ['', ''], ['', ''], [' (Half)', ' (हाफ़)'], [' (Full)', ' (फ़ुल)'], [' Special', ' स्पेशल'],
  [' Jain', ' जैन'], [' Family Pack', ' फ़ैमिली पैक'], [' Combo', ' कॉम्बो'], [' Thali', ' थाली'],
];

const CATEGORY_NAMES = [
  'Starters', 'Soups', 'Tandoor', 'Main Course Veg', 'Main Course Non-Veg', 'Biryani & Rice', 'Breads',
  'South Indian', 'Chinese', 'Rolls', 'Thalis', 'Street Food', 'Seafood', 'Combos', 'Salads', 'Desserts',
  'Beverages', 'Mocktails', 'Shakes', 'Kids', 'Jain Specials', 'Chef Specials', 'Breakfast', 'Sides',
];
const COLOURS = ['#e4572e', '#29335c', '#f3a712', '#669bbc', '#a8c686', '#8e3b46', '#2a9d8f', '#6d597a'];
const DIETS = ['VEG', 'VEG', 'VEG', 'NON_VEG', 'NON_VEG', 'EGG', 'VEGAN'];

function modifierGroups(count: number): ModifierGroup[] {
  return Array.from({ length: count }, (_, g) => ({
    id: `mg-${g}`,
    name: ['Spice level', 'Add-ons', 'Bread choice', 'Dips', 'Toppings'][g % 5],
    sortOrder: g,
    minSelect: g % 3 === 0 ? 1 : 0,
    maxSelect: g % 2 === 0 ? 1 : 3,
    isMandatory: g % 3 === 0,
    modifiers: Array.from({ length: 3 + (g % 4) }, (_, m) => ({
      id: `mg-${g}-m-${m}`,
      name: ['Mild', 'Medium', 'Hot', 'Extra cheese', 'No onion', 'Butter'][m],
      extraPrice: m === 0 ? 0 : 10 * m,
      isActive: true,
      sortOrder: m,
      isAllergyWarning: m === 3,
    })),
  })) as ModifierGroup[];
}

export function largeOutletData({ dishes = 20_000, seed = 15 }: LargeOutletOptions = {}): OutletData {
  const random = randomSource(seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
  const chance = (p: number): boolean => random() < p;

  const categories: MenuCategory[] = CATEGORY_NAMES.map((name, c) => ({
    id: `cat-${c}`,
    name,
    color: COLOURS[c % COLOURS.length],
    sortOrder: c,
    isActive: c !== CATEGORY_NAMES.length - 1, // one switched-off category
  }));
  const groups = modifierGroups(20);

  const items: OutletMenuItem[] = [];
  for (let d = 0; d < dishes; d++) {
    const base = pick(BASES);
    const style = chance(0.4) ? pick(BEFORE) : pick(AFTER);
    const before = BEFORE.includes(style);
    const suffix = pick(SUFFIXES);
    const english = (before ? `${style[0]} ${base[0]}` : `${base[0]} ${style[0]}`) + suffix[0];
    const hindi = (before ? `${style[1]} ${base[1]}` : `${base[1]} ${style[1]}`) + suffix[1];
    const inDevanagari = chance(0.03);
    const withVariants = chance(0.1);
    items.push({
      id: `dish-${d}`,
      name: inDevanagari ? hindi : english,
      regionalName: !inDevanagari && chance(0.4) ? hindi : null,
      shortcode: chance(0.9) ? String(101 + d) : null,
      categoryId: pick(categories).id,
      sortOrder: Math.floor(random() * 50),
      basePrice: 40 + 5 * Math.floor(random() * 170) + (chance(0.1) ? 0.5 : 0),
      imageUrl: chance(0.4) ? `https://img.example/dish-${d}.jpg` : null,
      dietaryType: pick(DIETS),
      allergens: chance(0.2) ? ['Dairy', 'Nuts'].slice(0, 1 + Math.floor(random() * 2)) : [],
      isActive: chance(0.98),
      isInStock: chance(0.97),
      isOpenPrice: chance(0.005),
      isWeighable: chance(0.01),
      variants: withVariants
        ? [
            { id: `dish-${d}-half`, name: 'Half', priceOverride: null, isActive: true, sortOrder: 1 },
            { id: `dish-${d}-full`, name: 'Full', priceOverride: 2 * (60 + 5 * d), isActive: true, sortOrder: 2 },
          ]
        : [],
      modifierGroupIds: chance(0.15) ? [pick(groups).id] : [],
      taxGroupId: 'gst5',
    } as OutletMenuItem);
  }

  return {
    outlet: { id: 'outlet-large', outletName: 'Large Menu Test Kitchen', version: 1, businessDate: '2025-03-10' },
    items,
    categories,
    modifierGroups: groups,
    taxGroups: [{ id: 'gst5', taxType: 'GST_EXCLUSIVE', cgstPct: 2.5, sgstPct: 2.5 }],
    channelPrices: [],
    schedules: [],
    offers: [],
    zones: [],
    tables: [],
    menuVersion: 1,
  };
}
