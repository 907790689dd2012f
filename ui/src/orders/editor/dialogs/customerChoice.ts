// What the customer dialog may submit, and which customer it puts on the order.
import type { Customer } from '../../../cloud/api/crm';
import type { CartCustomer, DeliveryAddress } from '../../../cloud/records/orderRecords';

// Where the look-up of a valid number stands.
export type CustomerLookup =
  | { state: 'none' } // no valid number to look up
  | { state: 'loading' }
  | { state: 'found'; customer: Customer }
  | { state: 'new' } // the number is not saved yet
  | { state: 'failed' };

export interface CustomerForm {
  phone: string | null; // the normalised number, null when not valid
  name: string;
  addressLine: string;
  landmark: string;
  pincode: string;
}

// A number, or for a non-delivery order a name; for delivery also the address.
export function canSubmitCustomer(form: CustomerForm, lookup: CustomerLookup, delivery: boolean): boolean {
  if (lookup.state === 'loading') return false;
  if (delivery) return form.phone !== null && form.addressLine.trim() !== '';
  return form.phone !== null || form.name.trim() !== '';
}

export interface CustomerSaving {
  save(phone: string, name: string | null): Promise<Customer>;
  report(error: unknown): void;
}

function fromCloud(customer: Customer, typedName: string | null): CartCustomer {
  return { id: customer.id, name: typedName ?? customer.name, phone: customer.phone };
}

// A found customer is used (with the typed name, if any); a valid number
// nobody saved yet is saved first; otherwise the typed values go on the
// order without a customer record.
export async function chooseCustomer(form: CustomerForm, lookup: CustomerLookup, saving: CustomerSaving): Promise<CartCustomer> {
  const name = form.name.trim() || null;
  if (lookup.state === 'found') return fromCloud(lookup.customer, name);
  if (lookup.state === 'new' && form.phone !== null) {
    try {
      return fromCloud(await saving.save(form.phone, name), null);
    } catch (error) {
      saving.report(error);
    }
  }
  return { id: null, name, phone: form.phone };
}

// The typed address, or the one already on the order when the line is empty.
export function chosenAddress(form: CustomerForm, current: DeliveryAddress | null): DeliveryAddress | null {
  const line1 = form.addressLine.trim();
  if (!line1) return current;
  return { line1, landmark: form.landmark.trim() || null, pincode: form.pincode || null };
}
