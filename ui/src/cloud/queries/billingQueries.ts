// Cached bills, shift, expenses, day-end status and dues accounts.
import { queryOptions } from '@tanstack/react-query';
import { cloudApi } from '../cloudApi';

export const COUNTER_BILLS_RELOAD_MS = 30_000;

export const billingKeys = {
  currentShift: () => ['shift', 'current'] as const,
  expenses: (businessDate: string) => ['expenses', businessDate] as const,
  dayEnd: () => ['day-end'] as const,
  counterBills: (businessDate: string) => ['counter-bills', businessDate] as const,
  creditAccounts: () => ['credit-accounts'] as const,
};

export const currentShiftQuery = () =>
  queryOptions({ queryKey: billingKeys.currentShift(), queryFn: () => cloudApi.billing.currentShift() });

export const expensesQuery = (businessDate: string) =>
  queryOptions({
    queryKey: billingKeys.expenses(businessDate),
    queryFn: () => cloudApi.billing.listExpenses(businessDate),
  });

export const dayEndQuery = () =>
  queryOptions({ queryKey: billingKeys.dayEnd(), queryFn: () => cloudApi.billing.dayEndStatus() });

// Reloaded on its own while the bills list shows it.
export const counterBillsQuery = (businessDate: string) =>
  queryOptions({
    queryKey: billingKeys.counterBills(businessDate),
    queryFn: () => cloudApi.billing.listInvoices(businessDate),
    refetchInterval: COUNTER_BILLS_RELOAD_MS,
  });

export const creditAccountsQuery = () =>
  queryOptions({ queryKey: billingKeys.creditAccounts(), queryFn: () => cloudApi.billing.listCreditAccounts() });
