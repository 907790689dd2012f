// The ways an order's unbilled items can be billed, when each is allowed, and
// the bill request the choice makes.
import type { BillSplit, GenerateBillRequest } from '../../../cloud/api/orderRequests';
import type { SplitMode } from '../../../cloud/records/orderEnums';
import type { OrderItem } from '../../../cloud/records/orderRecords';
import { toPaise } from '../../../money/money';
import { formatMoney } from '../../../money/format';
import { printsInBrowser } from '../../../printing/printMode';

export interface SplitOption {
  mode: SplitMode;
  allowed: boolean;
  hint: string;
}

export const MIN_PEOPLE = 2;
export const MAX_PEOPLE = 50;
export const GSTIN_MAX = 15;
export const GROUP_LETTERS = ['A', 'B', 'C', 'D', 'E', 'F'] as const;
export type GroupLetter = (typeof GROUP_LETTERS)[number];

export function splitOptions(items: readonly OrderItem[], seatBilling: boolean): SplitOption[] {
  const seated = seatBilling && items.some((item) => item.seatNumber !== null && item.seatNumber !== undefined);
  const liquor = items.some((item) => item.isLiquor);
  const food = items.some((item) => !item.isLiquor);
  return [
    { mode: 'FULL', allowed: true, hint: 'One bill for the whole order' },
    { mode: 'EQUAL', allowed: true, hint: 'One bill, shared equally' },
    { mode: 'BY_SEAT', allowed: seated, hint: seated ? 'One bill per seat' : 'No seats were set on this order' },
    { mode: 'BY_ITEMS', allowed: items.length >= 2, hint: 'Choose who pays for what' },
    {
      mode: 'FOOD_LIQUOR',
      allowed: liquor && food,
      hint: liquor && food ? 'Separate GST and liquor VAT bills' : 'Needs both food and liquor',
    },
  ];
}

// "Split bill" opens on By Items when that is allowed.
export function startingSplit(options: readonly SplitOption[], focusSplit: boolean): SplitMode {
  const byItems = options.find((option) => option.mode === 'BY_ITEMS');
  return focusSplit && byItems?.allowed ? 'BY_ITEMS' : 'FULL';
}

export function startingPeople(pax: number | null | undefined): number {
  return Math.min(MAX_PEOPLE, Math.max(MIN_PEOPLE, pax ?? 0));
}

export function perPersonText(grandTotal: number, people: number): string {
  return `people pay about ${formatMoney(Math.round(toPaise(grandTotal) / people) / 100)} each`;
}

export type ItemGroups = Readonly<Record<string, GroupLetter>>;

const letterOf = (groups: ItemGroups, item: OrderItem): GroupLetter => groups[item.id] ?? 'A';

// Only the groups that hold items, in letter order.
function filledGroups(items: readonly OrderItem[], groups: ItemGroups) {
  return GROUP_LETTERS.map((letter) => ({
    letter,
    items: items.filter((item) => letterOf(groups, item) === letter),
  })).filter((group) => group.items.length > 0);
}

export function groupSumsText(items: readonly OrderItem[], groups: ItemGroups): string {
  const sums = filledGroups(items, groups).map((group) => {
    const paise = group.items.reduce((sum, item) => sum + toPaise(item.lineTotal), 0);
    return `Group ${group.letter}: ${formatMoney(paise / 100)}`;
  });
  return `${sums.join(' · ')} (before tax)`;
}

export function groupsToSend(items: readonly OrderItem[], groups: ItemGroups): { label: string; itemIds: string[] }[] {
  return filledGroups(items, groups).map((group) => ({
    label: `Group ${group.letter}`,
    itemIds: group.items.map((item) => item.id),
  }));
}

export function billSplit(mode: SplitMode, people: number, items: readonly OrderItem[], groups: ItemGroups): BillSplit {
  if (mode === 'EQUAL') return { mode, equalParts: people };
  if (mode === 'BY_ITEMS') return { mode, groups: groupsToSend(items, groups) };
  return { mode };
}

// Ready to send: By Items needs two groups with items.
export function splitReady(split: BillSplit): boolean {
  return split.mode !== 'BY_ITEMS' || (split.groups?.length ?? 0) >= 2;
}

export function gstinToSend(typed: string): string | null {
  const gstin = typed.trim().toUpperCase();
  return gstin === '' ? null : gstin;
}

// Outlets that print in the browser print the bill here once it is paid.
export function billRequest(split: BillSplit, gstin: string, printMode: string | null | undefined): GenerateBillRequest {
  return { split, customerGstin: gstinToSend(gstin), print: !printsInBrowser(printMode) };
}

export function splitButtonText(mode: SplitMode): string {
  return mode === 'FULL' || mode === 'EQUAL' ? 'Continue to payment' : 'Create bills';
}
