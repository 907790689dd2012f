// The outlet data as GET /bootstrap answers it. Money in rupees; the records
// that prices and totals read come from the money folder.
import type { Offer } from '../../money/offerRecords';
import type { OutletSettings } from '../../money/totalsRecords';
import type { ChannelPrice, MenuItem, ModifierGroup, Schedule, TaxGroup, Zone } from '../../money/moneyRecords';
import type { ReceiptTemplate } from '../../printing/receiptRecords';
import type { Printer } from '../api/printing';

export interface OutletSettingsRecord extends OutletSettings {
  printMode?: 'BROWSER' | 'AGENT' | (string & {}) | null;
  upiVpa?: string | null;
  requireShiftForSettlement?: boolean;
  posAutoLockMinutes?: number | null;
  // The service sends further settings that other screens read by name.
  [setting: string]: unknown;
}

export interface OutletRecord {
  id: string;
  outletName: string;
  brandName?: string | null;
  timezone?: string | null;
  businessDate?: string | null; // YYYY-MM-DD, the open business date
  gstin?: string | null;
  version: number;
  settings?: OutletSettingsRecord | null;
  receiptTemplate?: ReceiptTemplate | null;
}

export interface MenuCategory {
  id: string;
  name: string;
  color?: string | null;
  sortOrder?: number;
  isActive?: boolean;
}

export interface OutletTable {
  id: string;
  zoneId?: string | null;
  tableCode: string;
  capacity?: number;
  isActive?: boolean;
}

export interface BuffetPackage {
  id: string;
  name: string;
  isActive?: boolean;
  startTime?: string | null;
  endTime?: string | null;
  daysOfWeek?: number[];
  adultPrice: number;
  childPrice: number;
  seniorPrice: number;
  unlimitedDrinksAddonPrice?: number;
  refillItemIds?: string[];
}

export interface KitchenStation {
  id: string;
  name: string;
  defaultPrinterId?: string | null;
  failoverPrinterId?: string | null;
  kotLanguage?: string | null;
}

export interface TerminalRecord {
  id?: string;
  name?: string;
  assignedPrinterId?: string | null;
  isPrintAgent?: boolean;
}

export interface StaffMember {
  id: string;
  name: string;
  roleName?: string | null;
}

// One part of a combo dish.
export interface ComboPart {
  menuItemId: string;
  variantId?: string | null;
  quantity: number;
}

export interface OutletMenuItem extends MenuItem {
  kitchenStationId?: string | null;
  imageUrl?: string | null;
  dietaryType?: string | null;
  // The dish's name in the outlet's own script, searched as typed.
  regionalName?: string | null;
  allergens?: string[] | null;
  isWeighable?: boolean;
  isCombo?: boolean;
  comboItems?: ComboPart[] | null;
}

export interface OutletData {
  outlet: OutletRecord;
  tenant?: { name?: string | null; logoUrl?: string | null } | null;
  terminal?: TerminalRecord | null;
  items: OutletMenuItem[];
  categories: MenuCategory[];
  modifierGroups: ModifierGroup[];
  taxGroups: TaxGroup[];
  channelPrices: ChannelPrice[];
  schedules: Schedule[];
  offers: Offer[];
  zones: Zone[];
  tables: OutletTable[];
  buffetPackages?: BuffetPackage[];
  stations?: KitchenStation[];
  printers?: Printer[];
  staff?: StaffMember[];
  maxDiscountPct?: number | null;
  // The payment modes the outlet accepts, by name or as records; empty: all of them.
  paymentModes?: (string | { mode?: string | null })[] | null;
  menuVersion: number | string;
  serverTime?: string | null;
}
