// The navigation rail, top to bottom.
import { BedDouble, CalendarCheck, Globe, LayoutGrid, ListOrdered, Receipt, UtensilsCrossed, Wallet, Zap, type LucideIcon } from 'lucide-react';
import { ONLINE_ORDER_FEATURES, type FeatureGate } from '../cloud/records/featureFlags';

export interface NavItem {
  path: string;
  shortLabel: string;
  longLabel: string;
  icon: LucideIcon;
  features?: FeatureGate;
  // Paths outside the item's own that still make it current.
  alsoCurrentUnder?: readonly string[];
  badge?: 'pendingOnlineOrders';
}

export const NAV_ITEMS: readonly NavItem[] = [
  { path: '/floor', shortLabel: 'Floor', longLabel: 'Floor Map', icon: LayoutGrid, alsoCurrentUnder: ['/billing/table'] },
  { path: '/quick', shortLabel: 'Quick', longLabel: 'Quick Bill (Takeaway / Delivery)', icon: Zap },
  {
    path: '/online',
    shortLabel: 'Online',
    longLabel: 'Online Orders',
    icon: Globe,
    features: ONLINE_ORDER_FEATURES,
    badge: 'pendingOnlineOrders',
  },
  { path: '/running', shortLabel: 'Running', longLabel: 'Running Orders', icon: ListOrdered },
  { path: '/bills', shortLabel: 'Bills', longLabel: 'Bills of today: find, reprint, fix a payment mode', icon: Receipt },
  { path: '/hotel', shortLabel: 'Rooms', longLabel: 'Hotel / Room Service', icon: BedDouble, features: ['HOTEL_PMS'] },
  { path: '/buffet', shortLabel: 'Buffet', longLabel: 'Buffet', icon: UtensilsCrossed, features: ['BUFFET_MODE'] },
  { path: '/shift', shortLabel: 'Shift', longLabel: 'Cashier Shift & Expenses', icon: Wallet },
  { path: '/day-end', shortLabel: 'Day-End', longLabel: 'Day-End / Night Audit', icon: CalendarCheck },
];

const isAtOrUnder = (pathname: string, base: string) => pathname === base || pathname.startsWith(`${base}/`);

export function isNavItemCurrent(item: NavItem, pathname: string): boolean {
  return [item.path, ...(item.alsoCurrentUnder ?? [])].some((base) => isAtOrUnder(pathname, base));
}

export function navItemName(item: NavItem, badge: number): string {
  return badge > 0 ? `${item.longLabel}, ${badge} new` : item.longLabel;
}
