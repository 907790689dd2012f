// A regular guest found by number: who they are, what they have with the
// outlet, what they must not eat, and the dishes they usually order.
import { useId } from 'react';
import type { Customer } from '../../../cloud/api/crm';
import type { MenuIndex } from '../../../cloud/outlet/menuIndex';
import type { OutletMenuItem } from '../../../cloud/outlet/outletRecords';
import { formatMoney } from '../../../money/format';
import { formatPhone } from '../../../components/phoneNumber';

export const MAX_FAVOURITES = 5;

export interface CustomerProfileProps {
  customer: Customer;
  index: MenuIndex;
  timezone: string | null | undefined;
  onAddDish(dish: OutletMenuItem): void;
}

function dateIn(timezone: string | null | undefined): Intl.DateTimeFormat {
  const options: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'short', year: 'numeric' };
  try {
    return new Intl.DateTimeFormat('en-IN', { ...options, timeZone: timezone || 'Asia/Kolkata' });
  } catch {
    return new Intl.DateTimeFormat('en-IN', options); // a zone this browser does not know
  }
}

export function visitsText(customer: Customer, timezone: string | null | undefined): string {
  const last = customer.lastVisitAt ? new Date(customer.lastVisitAt) : null;
  const lastText = last && !Number.isNaN(last.getTime()) ? `, last ${dateIn(timezone).format(last)}` : '';
  return `${customer.visits ?? 0} visits${lastText}`;
}

// Dishes gone from the menu are left out; those off today stay, greyed.
export function favouriteDishes(customer: Customer, index: MenuIndex): OutletMenuItem[] {
  return (customer.favouriteItemIds ?? [])
    .map((id) => index.itemsById.get(id))
    .filter((dish): dish is OutletMenuItem => dish !== undefined)
    .slice(0, MAX_FAVOURITES);
}

export function isDishAvailable(dish: OutletMenuItem): boolean {
  return dish.isActive !== false && dish.isInStock !== false;
}

export function CustomerProfile({ customer, index, timezone, onAddDish }: CustomerProfileProps) {
  const favouritesId = useId();
  const favourites = favouriteDishes(customer, index);
  return (
    <section className="customer-profile" aria-label="Customer found">
      <p className="customer-profile__name">
        {customer.name || formatPhone(customer.phone)}
        {customer.tier ? <span className="pill">{customer.tier}</span> : null}
      </p>
      <p className="customer-profile__facts">
        <span>{`${customer.points ?? 0} points`}</span>
        <span>{`Wallet ${formatMoney(customer.walletBalance ?? 0)}`}</span>
        <span>{visitsText(customer, timezone)}</span>
      </p>
      {customer.allergies ? (
        <p className="customer-profile__allergies" role="alert">{`Allergies: ${customer.allergies}`}</p>
      ) : null}
      {favourites.length > 0 ? (
        <div className="customer-profile__favourites" role="group" aria-labelledby={favouritesId}>
          <p id={favouritesId} className="field__label">
            Usually orders (tap to add)
          </p>
          {favourites.map((dish) => (
            <button
              key={dish.id}
              type="button"
              className="chip"
              disabled={!isDishAvailable(dish)}
              onClick={() => onAddDish(dish)}
            >
              {dish.name ?? dish.id}
            </button>
          ))}
        </div>
      ) : null}
    </section>
  );
}
