// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CartLine } from '../../cloud/records/orderRecords';
import { holdOutletData } from '../../cloud/testing/outletFixture';
import { renderStrict } from '../../components/testing/renderStrict';
import { DishDialog } from './DishDialog';
import { LAST_CHOICES_KEY } from './lastChoices';
import type { DishDialogProps } from './menuPanelProps';
import { MENU_OUTLET_ID, menuContext, menuOutletData } from './menuTestOutlet';

const data = menuOutletData();
const dish = (id: string) => data.items.find((item) => item.id === id)!;

beforeEach(async () => {
  window.localStorage.clear();
  await holdOutletData(MENU_OUTLET_ID, { data });
});
afterEach(cleanup);

function open(id: string, props: Partial<DishDialogProps> = {}) {
  const onSubmit = vi.fn();
  const onClose = vi.fn();
  const view = renderStrict(
    <DishDialog dish={dish(id)} context={menuContext} quantity={1} onSubmit={onSubmit} onClose={onClose} {...props} />,
  );
  const dialog = screen.getByRole('dialog');
  return { onSubmit, onClose, dialog, view };
}

const option = (name: string | RegExp) => screen.getByRole('button', { name });
const pressed = (group: string) =>
  within(screen.getByRole('group', { name: new RegExp(`^${group}`) }))
    .getAllByRole('button')
    .filter((button) => button.getAttribute('aria-pressed') === 'true')
    .map((button) => button.firstElementChild?.textContent);
const submitButton = () => screen.getByRole('button', { name: /^(Add|Save changes)/ });

describe('sizes and modifier groups', () => {
  it('shows the sizes with their prices, the dish\'s allergens, and the groups with their legends', () => {
    const { dialog } = open('biryani');
    expect(dialog.textContent).toContain('Contains dairy, nuts');
    expect(within(screen.getByRole('group', { name: 'Size' })).getAllByRole('button').map((button) => button.textContent)).toEqual([
      'Half₹120',
      'Full₹240',
    ]);
    screen.getByRole('group', { name: 'Spice level choose 1' });
    screen.getByRole('group', { name: 'Add-ons up to 2' });
    expect(option(/^Raita/).textContent).toBe('Raita+ ₹30');
    expect(option('Peanuts').className).toContain('dish-dialog__option--allergy');
    // Preselected: the first size; the first free modifier to fill a mandatory group.
    expect(pressed('Size')).toEqual(['Half']);
    expect(pressed('Spice level')).toEqual(['Mild']);
    expect(pressed('Add-ons')).toEqual([]);
    expect(submitButton().textContent).toBe('Add · ₹120.00');
    expect(document.activeElement).toBe(submitButton());
  });

  it('a mandatory single-choice group can switch but never empty', () => {
    const { onSubmit } = open('biryani');
    fireEvent.click(option('Hot'));
    expect(pressed('Spice level')).toEqual(['Hot']);
    fireEvent.click(option('Hot'));
    expect(pressed('Spice level')).toEqual(['Hot']);
    fireEvent.click(submitButton());
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ variantId: 'half', modifierIds: ['hot'] });
  });

  it('a group of up to 2 disables the rest when full; extras count in the amount', () => {
    open('biryani');
    fireEvent.click(option(/^Full/));
    fireEvent.click(option(/^Raita/));
    fireEvent.click(option(/^Salad/));
    expect((option('Peanuts') as HTMLButtonElement).disabled).toBe(true);
    expect(submitButton().textContent).toBe('Add · ₹290.00'); // 240 + 30 + 20
    fireEvent.click(screen.getByRole('button', { name: 'More: Quantity' }));
    expect(submitButton().textContent).toBe('Add · ₹580.00');
  });

  it('a mandatory group without a free modifier starts empty, turns red on submit and stops it', () => {
    const { onSubmit } = open('fries');
    const legend = screen.getByText('choose at least 1');
    expect(legend.className).not.toContain('--short');
    fireEvent.click(submitButton());
    expect(onSubmit).not.toHaveBeenCalled();
    expect(legend.className).toContain('dish-dialog__legend--short');
    fireEvent.click(option(/^Mint/));
    expect(legend.className).not.toContain('--short');
    fireEvent.click(submitButton());
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ menuItemId: 'fries', modifierIds: ['mint'], quantity: 1, openPrice: null });
  });
});

describe('last choices', () => {
  it('the size and modifiers confirmed last come back, also from the stored text alone', () => {
    const first = open('biryani');
    fireEvent.click(option(/^Full/));
    fireEvent.click(option('Medium'));
    fireEvent.click(option(/^Salad/));
    fireEvent.click(submitButton());
    first.view.unmount();
    expect(JSON.parse(window.localStorage.getItem(LAST_CHOICES_KEY)!)).toEqual({ biryani: { v: 'full', m: ['medium', 'salad'] } });

    // As after a restart: nothing but the stored text.
    const stored = window.localStorage.getItem(LAST_CHOICES_KEY)!;
    window.localStorage.clear();
    window.localStorage.setItem(LAST_CHOICES_KEY, stored);
    open('biryani');
    expect(pressed('Size')).toEqual(['Full']);
    expect(pressed('Spice level')).toEqual(['Medium']);
    expect(pressed('Add-ons')).toEqual(['Salad']);
  });

  it('a changed line opens on its own choices and keeps its no-charge', () => {
    window.localStorage.setItem(LAST_CHOICES_KEY, JSON.stringify({ biryani: { v: 'full', m: ['hot'] } }));
    const line: CartLine = {
      key: 'line-1',
      menuItemId: 'biryani',
      variantId: 'half',
      modifierIds: ['mild', 'raita'],
      quantity: 3,
      seatNumber: null,
      courseNumber: 1,
      hold: false,
      notes: 'no onion',
      openPrice: null,
      isNc: true,
      ncReason: 'Staff meal',
    };
    const { onSubmit } = open('biryani', { line });
    expect(pressed('Size')).toEqual(['Half']);
    expect(pressed('Add-ons')).toEqual(['Raita']);
    expect((screen.getByRole('textbox', { name: 'Kitchen note' }) as HTMLInputElement).value).toBe('no onion');
    expect(submitButton().textContent).toBe('Save changes · ₹450.00'); // (120 + 30) × 3
    fireEvent.click(submitButton());
    const { key, ...unchanged } = line;
    expect(key).toBe('line-1');
    expect(onSubmit.mock.calls[0]![0]).toEqual(unchanged);
  });
});

describe('weight and open price', () => {
  it.each([
    { typed: '0.275', quantity: 0.275, error: null },
    { typed: '0', quantity: null, error: 'Enter a quantity above 0' },
    { typed: '', quantity: null, error: 'Enter a quantity above 0' },
  ])('a weighed dish with "$typed"', ({ typed, quantity, error }) => {
    const { onSubmit } = open('mithai');
    const weight = screen.getByRole('spinbutton', { name: 'Weight / quantity' });
    expect(document.activeElement).toBe(weight);
    expect(screen.queryByRole('group', { name: 'Quantity' })).toBeNull();
    fireEvent.change(weight, { target: { value: typed } });
    fireEvent.click(submitButton());
    if (quantity === null) {
      expect(onSubmit).not.toHaveBeenCalled();
      expect(screen.getByRole('alert').textContent).toBe(error);
      expect(submitButton().textContent).toBe('Add');
    } else {
      expect(onSubmit.mock.calls[0]![0]).toMatchObject({ menuItemId: 'mithai', quantity });
      expect(submitButton().textContent).toBe('Add · ₹330.00'); // 1200 × 0.275
    }
  });

  it('an open-price dish asks for the price per unit, 0 allowed', () => {
    const { onSubmit } = open('fish', { quantity: 2 });
    const price = screen.getByRole('spinbutton', { name: 'Price per unit' }) as HTMLInputElement;
    expect(price.value).toBe(''); // base price 0: nothing to start from
    expect(document.activeElement).toBe(price);
    fireEvent.click(submitButton());
    expect(screen.getByRole('alert').textContent).toBe('Enter the price');
    expect(onSubmit).not.toHaveBeenCalled();
    fireEvent.change(price, { target: { value: '0' } });
    expect(submitButton().textContent).toBe('Add · ₹0.00');
    fireEvent.change(price, { target: { value: '349.5' } });
    fireEvent.click(submitButton());
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ menuItemId: 'fish', quantity: 2, openPrice: 349.5 });
  });
});

describe('seat, course and note', () => {
  it('shows seat and course only with their features on and not in the simple form', () => {
    const simple = open('paneer-tikka', { simple: true, features: { seats: true, courses: true } });
    expect(screen.queryByRole('group', { name: /^Seat/ })).toBeNull();
    expect(screen.queryByRole('group', { name: 'Course' })).toBeNull();
    simple.view.unmount();
    const off = open('paneer-tikka');
    expect(screen.queryByRole('group', { name: /^Seat/ })).toBeNull();
    expect(screen.queryByRole('switch', { name: /Hold this course/ })).toBeNull();
    off.view.unmount();

    const { onSubmit } = open('paneer-tikka', { features: { seats: true, courses: true } });
    fireEvent.click(screen.getByRole('button', { name: 'More: Seat' }));
    fireEvent.click(screen.getByRole('button', { name: 'More: Seat' }));
    fireEvent.click(screen.getByRole('button', { name: 'Main' }));
    fireEvent.click(screen.getByRole('switch', { name: /Hold this course/ }));
    const note = screen.getByRole('textbox', { name: 'Kitchen note' }) as HTMLInputElement;
    expect(note.placeholder).toBe('Less oil, no onion…');
    fireEvent.change(note, { target: { value: `  ${'तीखा '.repeat(40)}` } });
    expect(Array.from(note.value)).toHaveLength(140);
    fireEvent.click(submitButton());
    const fields = onSubmit.mock.calls[0]![0];
    expect(fields).toMatchObject({ seatNumber: 2, courseNumber: 2, hold: true });
    expect(fields.notes).toBe(note.value.trim());
  });

  it('seat 0 is no seat, and the stepper stops at 0 and 40', () => {
    const { onSubmit } = open('paneer-tikka', { features: { seats: true, courses: false } });
    const less = screen.getByRole('button', { name: 'Less: Seat' }) as HTMLButtonElement;
    expect(less.disabled).toBe(true);
    const seat = screen.getByRole('group', { name: 'Seat' });
    expect(seat.textContent).toContain('No seat');
    const more = screen.getByRole('button', { name: 'More: Seat' }) as HTMLButtonElement;
    for (let press = 0; press < 45; press++) fireEvent.click(more);
    expect(more.disabled).toBe(true);
    expect(within(seat).getByText('40')).toBeDefined();
    fireEvent.click(submitButton());
    expect(onSubmit.mock.calls[0]![0]).toMatchObject({ seatNumber: 40, courseNumber: 1, hold: false, notes: null });
  });
});
