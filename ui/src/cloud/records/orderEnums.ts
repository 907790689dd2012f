// The shared enumerations of orders and bills: the values on the wire and the
// labels the screens show, in the order the screens list them.

// A label table keeps the values and their order in one place.
function labelsOf<T extends string>(entries: readonly (readonly [T, string])[]) {
  const labels = new Map<string, string>(entries);
  return {
    values: entries.map(([value]) => value) as readonly T[],
    // An unknown value (a newer service) is shown as it came.
    label: (value: T | (string & {}) | null | undefined): string => (value ? (labels.get(value) ?? value) : ''),
  };
}

export type OrderType =
  | 'DINE_IN'
  | 'TAKEAWAY'
  | 'DIRECT_DELIVERY'
  | 'ROOM_SERVICE'
  | 'AGGREGATOR'
  | 'QR_ORDER'
  | 'KIOSK'
  | 'BANQUET';
export const orderTypes = labelsOf<OrderType>([
  ['DINE_IN', 'Dine-In'],
  ['TAKEAWAY', 'Takeaway'],
  ['DIRECT_DELIVERY', 'Delivery'],
  ['ROOM_SERVICE', 'Room Service'],
  ['AGGREGATOR', 'Online'],
  ['QR_ORDER', 'QR Order'],
  ['KIOSK', 'Kiosk'],
  ['BANQUET', 'Banquet'],
]);

export type OrderChannel =
  | 'DINE_IN'
  | 'TAKEAWAY'
  | 'DELIVERY'
  | 'ROOM_SERVICE'
  | 'SWIGGY'
  | 'ZOMATO'
  | 'ONDC'
  | 'WEBSITE';
export const orderChannels = labelsOf<OrderChannel>([
  ['DINE_IN', 'Dine-In'],
  ['TAKEAWAY', 'Takeaway'],
  ['DELIVERY', 'Delivery'],
  ['ROOM_SERVICE', 'Room Service'],
  ['SWIGGY', 'Swiggy'],
  ['ZOMATO', 'Zomato'],
  ['ONDC', 'ONDC'],
  ['WEBSITE', 'Website'],
]);

// The price channel of an order without a channel of its own.
export function priceChannelFor(orderType: OrderType | (string & {})): OrderChannel {
  switch (orderType) {
    case 'TAKEAWAY':
    case 'KIOSK':
      return 'TAKEAWAY';
    case 'DIRECT_DELIVERY':
      return 'DELIVERY';
    case 'ROOM_SERVICE':
      return 'ROOM_SERVICE';
    default:
      return 'DINE_IN';
  }
}

export type OrderStatus = 'DRAFT' | 'KOT_FIRED' | 'PREPARING' | 'READY' | 'SERVED' | 'BILLED' | 'SETTLED' | 'CANCELLED';
export const orderStatuses = labelsOf<OrderStatus>([
  ['DRAFT', 'Draft'],
  ['KOT_FIRED', 'KOT Sent'],
  ['PREPARING', 'Preparing'],
  ['READY', 'Ready'],
  ['SERVED', 'Served'],
  ['BILLED', 'Billed'],
  ['SETTLED', 'Paid'],
  ['CANCELLED', 'Cancelled'],
]);

// Closed orders are shown read-only.
export function isOrderClosed(status: OrderStatus | (string & {})): boolean {
  return status === 'SETTLED' || status === 'CANCELLED';
}

export type CourseNumber = 1 | 2 | 3 | 4;
const courseLabels: Record<number, string> = { 1: 'Starter', 2: 'Main', 3: 'Dessert', 4: 'Beverage' };
export const COURSE_NUMBERS: readonly CourseNumber[] = [1, 2, 3, 4];
export function courseLabel(courseNumber: number): string | null {
  return courseLabels[courseNumber] ?? null;
}

export type CourseStatus = 'PENDING' | 'HELD' | 'FIRED' | 'PREPARING' | 'READY' | 'SERVED';
export const courseStatuses = labelsOf<CourseStatus>([
  ['PENDING', 'Not sent'],
  ['HELD', 'Held'],
  ['FIRED', 'Sent'],
  ['PREPARING', 'Preparing'],
  ['READY', 'Ready'],
  ['SERVED', 'Served'],
]);

export type BadgeTone = 'warning' | 'brand' | 'success' | 'neutral';
export interface Badge {
  label: string;
  tone: BadgeTone;
}

const courseTones: Record<CourseStatus, BadgeTone> = {
  PENDING: 'warning',
  HELD: 'warning',
  FIRED: 'brand',
  PREPARING: 'brand',
  READY: 'success',
  SERVED: 'neutral',
};

// An item already on a bill shows "Billed" whatever its course did.
export function courseBadge(courseStatus: CourseStatus | (string & {}), billed: boolean): Badge {
  if (billed) return { label: 'Billed', tone: 'neutral' };
  return { label: courseStatuses.label(courseStatus), tone: courseTones[courseStatus as CourseStatus] ?? 'neutral' };
}

export type ItemStatus = 'ACTIVE' | 'CANCELLED';
export type KotStatus = 'QUEUED' | 'PREPARING' | 'READY' | 'SERVED' | 'CANCELLED';

export type InvoiceStatus = 'OPEN' | 'PARTIALLY_PAID' | 'SETTLED' | 'VOIDED';
export const invoiceStatuses = labelsOf<InvoiceStatus>([
  ['OPEN', 'Not paid'],
  ['PARTIALLY_PAID', 'Part paid'],
  ['SETTLED', 'Paid'],
  ['VOIDED', 'Cancelled'],
]);
// The order screen only tells paid from unpaid.
export function invoicePaidLabel(status: InvoiceStatus | (string & {})): 'Paid' | 'Unpaid' {
  return status === 'SETTLED' ? 'Paid' : 'Unpaid';
}

export type PaymentMode =
  | 'CASH'
  | 'UPI_DYNAMIC'
  | 'UPI_STATIC'
  | 'CARD_EDC'
  | 'ROOM_POST'
  | 'CORPORATE_CREDIT'
  | 'LOYALTY_WALLET'
  | 'GIFT_VOUCHER'
  | 'AGGREGATOR_PREPAID'
  | 'ONLINE';
export const paymentModes = labelsOf<PaymentMode>([
  ['CASH', 'Cash'],
  ['UPI_DYNAMIC', 'UPI (QR)'],
  ['UPI_STATIC', 'UPI (Static)'],
  ['CARD_EDC', 'Card'],
  ['ROOM_POST', 'Room Post'],
  ['CORPORATE_CREDIT', 'Corporate Credit'],
  ['LOYALTY_WALLET', 'Loyalty Wallet'],
  ['GIFT_VOUCHER', 'Gift Voucher'],
  ['AGGREGATOR_PREPAID', 'Aggregator Prepaid'],
  ['ONLINE', 'Paid Online'],
]);

// Only SUCCESS counts as paid; other statuses are the service's.
export type PaymentStatus = 'SUCCESS' | (string & {});

export type SplitMode = 'FULL' | 'EQUAL' | 'BY_SEAT' | 'BY_ITEMS' | 'FOOD_LIQUOR';
export const splitModes = labelsOf<SplitMode>([
  ['FULL', 'Full Bill'],
  ['EQUAL', 'Equal Split'],
  ['BY_SEAT', 'By Seat'],
  ['BY_ITEMS', 'By Items'],
  ['FOOD_LIQUOR', 'Food & Liquor'],
]);

export type TableCallType = 'WAITER' | 'WATER' | 'BILL';
export const tableCallTypes = labelsOf<TableCallType>([
  ['WAITER', 'Call Waiter'],
  ['WATER', 'Water'],
  ['BILL', 'Bill Please'],
]);

export type ExpenseCategory = 'VEGETABLES' | 'GAS' | 'STAFF_ADVANCE' | 'REPAIR' | 'MISC';
export const expenseCategories = labelsOf<ExpenseCategory>([
  ['VEGETABLES', 'Vegetables'],
  ['GAS', 'Gas'],
  ['STAFF_ADVANCE', 'Staff Advance'],
  ['REPAIR', 'Repair'],
  ['MISC', 'Miscellaneous'],
]);

export type MealPlan = 'EP' | 'CP' | 'MAP' | 'AP';
export const mealPlans = labelsOf<MealPlan>([
  ['EP', 'EP — Room only'],
  ['CP', 'CP — Breakfast'],
  ['MAP', 'MAP — Breakfast + 1 meal'],
  ['AP', 'AP — All meals'],
]);

export type ApprovalAction =
  | 'VOID_BILL'
  | 'CANCEL_KOT'
  | 'REPRINT_BILL'
  | 'NC_KOT'
  | 'DISCOUNT_OVER_CAP'
  | 'OPEN_DRAWER'
  | 'EDIT_PRINTED_BILL'
  | 'CANCEL_ORDER';
export const approvalActions = labelsOf<ApprovalAction>([
  ['VOID_BILL', 'Void bill'],
  ['CANCEL_KOT', 'Cancel KOT item'],
  ['REPRINT_BILL', 'Reprint bill'],
  ['NC_KOT', 'No-charge KOT'],
  ['DISCOUNT_OVER_CAP', 'Discount above limit'],
  ['OPEN_DRAWER', 'Open cash drawer'],
  ['EDIT_PRINTED_BILL', 'Edit printed bill'],
  ['CANCEL_ORDER', 'Cancel order'],
]);
export type ApprovalEntityType = 'ORDER' | 'ORDER_ITEM' | 'INVOICE' | 'CASH_DRAWER';

export type DietaryType = 'VEG' | 'NON_VEG' | 'EGG' | 'VEGAN' | 'LIQUOR';
