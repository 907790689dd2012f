// Records of the bills, shift and day-end calls that are not order records.
import type { ExpenseCategory, PaymentMode } from '../records/orderEnums';
import type { Invoice, PaymentInput } from '../records/orderRecords';

export interface SettleRequest {
  payments: PaymentInput[];
  openDrawer: true;
}

export interface SettleResponse {
  invoice: Invoice;
  changeDue: number;
}

export interface CorrectPaymentModeRequest {
  mode: PaymentMode;
  reason: string;
  referenceNo: string | null;
  approvalToken?: string | null;
}

export interface UpiQr {
  amount: number;
  qrString: string;
  imageUrl?: string | null;
  provider: 'UPI_INTENT' | (string & {});
}

export interface CreditAccount {
  id: string;
  name: string;
  phone?: string | null;
  balance: number;
  creditLimit: number; // 0: no limit
  overdue: boolean;
  daysOutstanding?: number | null;
}

export interface CashierShift {
  id: string;
  userName: string;
  openedAt: string;
  openingFloat: number;
}

export interface ShiftCloseRequest {
  actualCash: number;
  denominations?: Record<string, number>; // "500" → pieces
  notes: string | null;
}

export interface ShiftCloseResult {
  shift: Pick<CashierShift, 'id'> & Partial<CashierShift>;
  expectedCash: number;
  actualCash: number;
  variance: number; // counted minus expected
  byMode: { mode: PaymentMode | (string & {}); count: number; amount: number }[];
}

export interface Expense {
  id: string;
  category: ExpenseCategory | (string & {});
  amount: number;
  notes: string | null;
  createdByName: string;
  createdAt: string;
}

export interface ExpenseInput {
  category: ExpenseCategory;
  amount: number;
  paymentMode: 'CASH';
  notes: string | null;
}

export interface DaySummary {
  grandTotal: number;
  ordersCount: number;
  covers: number;
  averagePerCover: number;
  grossSales: number;
  discounts: number;
  netSales: number;
  serviceCharge: number;
  cgst: number;
  sgst: number;
  vat: number;
  cess: number;
  roundOff: number;
  tips: number;
  byPaymentMode: Record<string, number>;
  byOrderType: Record<string, number>;
  voidsCount: number;
  voidsAmount: number;
  ncCount: number;
  ncValue: number;
  cancelledKotItems: number;
  expenses: number;
}

export type DayEndBlockerCode =
  | 'RUNNING_TABLES'
  | 'BILLED_UNPAID'
  | 'OPEN_INVOICES'
  | 'OPEN_SHIFTS'
  | 'ONLINE_ORDERS_OPEN'
  | (string & {});

export interface DayEndStatus {
  businessDate: string;
  canClose: boolean;
  blockers: { code: DayEndBlockerCode; message: string }[];
  preview: DaySummary;
}

export interface DayCloseResult {
  closedBusinessDate: string;
  newBusinessDate: string;
  summary: DaySummary;
}
