// Customers looked up by phone and saved from the order screen.
import type { CloudClient } from '../client';

export interface Customer {
  id: string;
  name: string | null;
  phone: string;
  walletBalance?: number | null;
  // What the customer dialog shows of a regular guest.
  tier?: string | null;
  points?: number | null;
  allergies?: string | null;
  visits?: number | null; // settled orders
  lastVisitAt?: string | null;
  favouriteItemIds?: string[] | null; // most ordered first, at most five
}

export function crmApi(client: () => CloudClient) {
  return {
    lookup: (phone: string) => client().get<Customer | null>('/customers/lookup', { query: { phone } }),
    createCustomer: (phone: string, name: string | null) => client().post<Customer>('/customers', { phone, name }),
  };
}
