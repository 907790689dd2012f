// Bills and payments, the cash drawer, cashier shifts, expenses and the day end.
import type { CloudClient } from '../client';
import type { Invoice, PaymentInput } from '../records/orderRecords';
import type { PrintDocument } from '../../printing/receiptRecords';
import type {
  CashierShift,
  CorrectPaymentModeRequest,
  CreditAccount,
  DayCloseResult,
  DayEndStatus,
  Expense,
  ExpenseInput,
  SettleRequest,
  SettleResponse,
  ShiftCloseRequest,
  ShiftCloseResult,
  UpiQr,
} from './billingRecords';
import { path } from './path';

export const BILLS_OF_DAY_LIMIT = 200;

export function billingApi(client: () => CloudClient) {
  type InvoiceAction = 'settle' | 'payments' | 'void' | 'reprint' | 'send' | 'upi-qr' | 'wallet-otp';
  const invoiceCall = <T>(invoiceId: string, action: InvoiceAction, body: unknown = {}) =>
    client().post<T>(path`/invoices/${invoiceId}/${action}`, body);
  const approved = (approvalToken?: string | null) => (approvalToken ? { approvalToken } : {});
  return {
    getInvoice: (invoiceId: string) => client().get<Invoice>(path`/invoices/${invoiceId}`),
    listInvoices: (businessDate: string) =>
      client().get<{ items: Invoice[] }>('/invoices', { query: { businessDate, limit: BILLS_OF_DAY_LIMIT } }),
    settle: (invoiceId: string, body: SettleRequest) => invoiceCall<SettleResponse>(invoiceId, 'settle', body),
    addPayment: (invoiceId: string, payment: PaymentInput) => invoiceCall<Invoice>(invoiceId, 'payments', payment),
    void: (invoiceId: string, reason: string, approvalToken?: string | null) =>
      invoiceCall<void>(invoiceId, 'void', { reason, ...approved(approvalToken) }),
    correctPaymentMode: (invoiceId: string, paymentId: string, body: CorrectPaymentModeRequest) =>
      client().post<Invoice>(path`/invoices/${invoiceId}/payments/${paymentId}/mode`, body),
    reprint: (invoiceId: string, approvalToken?: string | null) =>
      invoiceCall<void>(invoiceId, 'reprint', approved(approvalToken)),
    send: (invoiceId: string, to: string) => invoiceCall<void>(invoiceId, 'send', { channel: 'WHATSAPP', to }),
    receipt: (invoiceId: string, duplicate: boolean) =>
      client().get<PrintDocument>(path`/invoices/${invoiceId}/receipt`, { query: { duplicate } }),
    upiQr: (invoiceId: string) => invoiceCall<UpiQr>(invoiceId, 'upi-qr'),
    walletOtp: (invoiceId: string, customerId: string) => invoiceCall<void>(invoiceId, 'wallet-otp', { customerId }),
    listCreditAccounts: () => client().get<CreditAccount[]>('/credit-accounts', { query: { all: false } }),
    openCashDrawer: (approvalToken?: string | null) =>
      client().post<void>('/cash-drawer/open', approved(approvalToken)),
    currentShift: () => client().get<{ shift: CashierShift | null }>('/shifts/current'),
    openShift: (openingFloat: number) => client().post<CashierShift>('/shifts/open', { openingFloat }),
    closeShift: (shiftId: string, body: ShiftCloseRequest) =>
      client().post<ShiftCloseResult>(path`/shifts/${shiftId}/close`, body),
    shiftSlip: (shiftId: string) => client().get<PrintDocument>(path`/shifts/${shiftId}/slip`),
    listExpenses: (businessDate: string) => client().get<Expense[]>('/expenses', { query: { businessDate } }),
    createExpense: (expense: ExpenseInput) => client().post<void>('/expenses', expense),
    deleteExpense: (expenseId: string) => client().delete<void>(path`/expenses/${expenseId}`),
    dayEndStatus: () => client().get<DayEndStatus>('/day-end/status'),
    closeDay: () => client().post<DayCloseResult>('/day-end/close'),
    // Without a date: the open day so far.
    daySlip: (date?: string) => client().get<PrintDocument>('/day-end/slip', { query: { date } }),
  };
}
