// @vitest-environment jsdom
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Customer } from '../../../cloud/api/crm';
import { button, callsTo, dialogTests, drawDialogs, refusal, tableOrder, toastTitles } from './dialogFixtures';

dialogTests();

const meera: Customer = {
  id: 'cus-7',
  name: 'Meera Nair',
  phone: '9876543210',
  walletBalance: 250,
  tier: 'Gold',
  points: 1240,
  allergies: 'Peanuts',
  visits: 14,
  lastVisitAt: '2025-03-08T15:30:00Z',
  favouriteItemIds: ['dish-dal', 'dish-paneer', 'dish-gone', 'dish-lassi', 'dish-naan', 'dish-rice', 'dish-dal2'],
};

const lookupOf = (customers: Customer[]) => ({
  'GET /customers/lookup': ({ path }: { path: string }) => {
    const phone = new URLSearchParams(path.split('?')[1]).get('phone');
    return { body: customers.find((customer) => customer.phone === phone) ?? null };
  },
});

const typeInto = (label: string, text: string) => fireEvent.change(screen.getByLabelText(label), { target: { value: text } });

describe('the customer dialog', () => {
  it('finds a regular guest by any way of typing the number, shows what the outlet knows, and uses them', async () => {
    const drawn = await drawDialogs({ kind: 'customer' }, { order: null, routes: lookupOf([meera]) });
    typeInto('Mobile number', '+91 98765 43210');
    const profile = await screen.findByRole('region', { name: 'Customer found' });
    expect(callsTo('GET /customers/lookup').map((call) => call.path)).toEqual(['/customers/lookup?phone=9876543210']);
    expect(profile.textContent).toContain('Meera Nair');
    expect(within(profile).getByText('Gold')).toBeTruthy();
    expect(within(profile).getByText('1240 points')).toBeTruthy();
    expect(within(profile).getByText('Wallet ₹250.00')).toBeTruthy();
    expect(within(profile).getByText('14 visits, last 8 Mar 2025')).toBeTruthy();
    expect(within(profile).getByRole('alert').textContent).toBe('Allergies: Peanuts');

    // Five favourites at most, gone dishes left out, those off today greyed.
    const favourites = within(within(profile).getByRole('group', { name: 'Usually orders (tap to add)' })).getAllByRole('button');
    expect(favourites.map((button) => [button.textContent, (button as HTMLButtonElement).disabled])).toEqual([
      ['Dal Makhani', false],
      ['Paneer Tikka', true],
      ['Sweet Lassi', true],
      ['Butter Naan', false],
      ['Jeera Rice', false],
    ]);
    fireEvent.click(favourites[3]!);
    expect(drawn.addedDishes).toEqual(['dish-naan']);

    await act(async () => fireEvent.click(button('Use this customer')));
    expect(drawn.headerChanges).toEqual([{ customer: { id: 'cus-7', name: 'Meera Nair', phone: '9876543210' } }]);
    expect(drawn.openDialog()).toBeNull();
  });

  it('asks the service once per number within a minute', async () => {
    await drawDialogs({ kind: 'customer' }, { order: null, routes: lookupOf([meera]) });
    typeInto('Mobile number', '98765 43210');
    await screen.findByRole('region', { name: 'Customer found' });
    typeInto('Mobile number', '98765 4321');
    expect(screen.queryByRole('region', { name: 'Customer found' })).toBeNull();
    typeInto('Mobile number', '098765 43210');
    await screen.findByRole('region', { name: 'Customer found' });
    expect(callsTo('GET /customers/lookup')).toHaveLength(1);
  });

  it('says what is wrong with a whole number that is no mobile number, and will not save it', async () => {
    await drawDialogs({ kind: 'customer' }, { order: null, routes: lookupOf([]) });
    const field = screen.getByLabelText('Mobile number');
    typeInto('Mobile number', '58765 43210');
    expect(screen.getByText('Enter a 10-digit Indian mobile number')).toBeTruthy();
    expect(field.getAttribute('aria-invalid')).toBe('true');
    expect(button('Save customer').disabled).toBe(true);
    expect(callsTo('GET /customers/lookup')).toHaveLength(0);
    // Sixteen characters at most.
    typeInto('Mobile number', '+91 98765 43210 ext 4');
    expect((field as HTMLInputElement).value).toBe('+91 98765 43210 ');
  });

  it('saves a new number with its name and puts the saved customer on the order', async () => {
    const drawn = await drawDialogs(
      { kind: 'customer' },
      {
        order: null,
        routes: {
          ...lookupOf([]),
          'POST /customers': ({ body }) => ({ status: 201, body: { id: 'cus-new', ...(body as object) } }),
        },
      },
    );
    typeInto('Mobile number', '91234 56789');
    await screen.findByText('New customer. Add a name and save.');
    typeInto('Name', '  रवि कुमार ');
    await act(async () => fireEvent.click(button('Save customer')));
    await waitFor(() => expect(drawn.headerChanges).toHaveLength(1));
    expect(callsTo('POST /customers').map((call) => call.body)).toEqual([{ phone: '9123456789', name: 'रवि कुमार' }]);
    expect(drawn.headerChanges).toEqual([{ customer: { id: 'cus-new', name: 'रवि कुमार', phone: '9123456789' } }]);
  });

  it('when saving the new customer fails: says so, and still puts the typed name and number on the order', async () => {
    const drawn = await drawDialogs(
      { kind: 'customer' },
      {
        order: null,
        routes: {
          ...lookupOf([]),
          'POST /customers': refusal(503, 'INTERNAL', 'The customer list is being updated.'),
        },
      },
    );
    typeInto('Mobile number', '9123456789');
    await screen.findByText('New customer. Add a name and save.');
    typeInto('Name', 'Ravi');
    await act(async () => fireEvent.click(button('Save customer')));
    await waitFor(() => expect(drawn.headerChanges).toEqual([{ customer: { id: null, name: 'Ravi', phone: '9123456789' } }]));
    expect(toastTitles()).toContain('error: The customer list is being updated.');
  });

  it('when the look-up fails, puts the typed name and number on the order without saving a customer', async () => {
    const drawn = await drawDialogs(
      { kind: 'customer' },
      { order: null, routes: { 'GET /customers/lookup': refusal(403, 'FORBIDDEN', 'Customers are not shared with this counter.') } },
    );
    typeInto('Mobile number', '91234 56789');
    typeInto('Name', 'Ravi');
    await waitFor(() => expect(button('Save customer').disabled).toBe(false));
    await act(async () => fireEvent.click(button('Save customer')));
    expect(drawn.headerChanges).toEqual([{ customer: { id: null, name: 'Ravi', phone: '9123456789' } }]);
    expect(callsTo('POST /customers')).toHaveLength(0);
  });

  it('for delivery needs the address and sends it with the customer; "Remove" takes the customer off', async () => {
    const order = tableOrder({
      orderType: 'DIRECT_DELIVERY',
      tableCode: null,
      customerId: 'cus-7',
      customerName: 'Meera Nair',
      customerPhone: '9876543210',
      deliveryAddress: { line1: '4 Church St', landmark: null, pincode: '560001' },
    });
    const drawn = await drawDialogs({ kind: 'customer' }, { order, routes: lookupOf([meera]) });
    expect((screen.getByLabelText('Mobile number') as HTMLInputElement).value).toBe('98765 43210');
    await screen.findByRole('region', { name: 'Customer found' });
    typeInto('Delivery address', '   ');
    expect(button('Use this customer').disabled).toBe(true);
    typeInto('Delivery address', ' 12 MG Road, Flat 3B ');
    typeInto('Landmark', 'Opp. metro');
    typeInto('PIN code', '56-0025x9');
    expect((screen.getByLabelText('PIN code') as HTMLInputElement).value).toBe('560025');
    await act(async () => fireEvent.click(button('Use this customer')));
    expect(drawn.headerChanges).toEqual([
      {
        customer: { id: 'cus-7', name: 'Meera Nair', phone: '9876543210' },
        deliveryAddress: { line1: '12 MG Road, Flat 3B', landmark: 'Opp. metro', pincode: '560025' },
      },
    ]);
  });

  it('"Remove" patches the customer away; a failed change keeps the dialog open', async () => {
    let refuse = true;
    const drawn = await drawDialogs(
      { kind: 'customer' },
      {
        draft: { customer: { id: null, name: 'Ravi', phone: null } },
        order: null,
        changeHeader: async () => {
          if (refuse) throw new Error('reported by the screen');
        },
      },
    );
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Remove' })));
    expect(drawn.openDialog()).toEqual({ kind: 'customer' });
    refuse = false;
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Remove' })));
    expect(drawn.headerChanges).toEqual([{ customer: null }, { customer: null }]);
    expect(drawn.openDialog()).toBeNull();
  });
});
