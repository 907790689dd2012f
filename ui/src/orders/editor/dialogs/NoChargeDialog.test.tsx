// @vitest-environment jsdom
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { cartDraftStore } from '../../cart/cartDraftStore';
import { cartWith, DRAFT_KEY, dialogTests, drawDialogs, toastTitles } from './dialogFixtures';

dialogTests();

const storedLines = () =>
  cartDraftStore()
    .getState()
    .drafts[DRAFT_KEY]!.lines.map((line) => [line.menuItemId, line.isNc, line.ncReason]);
const toggles = () => within(screen.getByRole('group', { name: 'Cart lines' })).getAllByRole('checkbox') as HTMLInputElement[];
const lineNames = () => toggles().map((toggle) => toggle.closest('label')!.textContent);

describe('the no-charge dialog', () => {
  it('with an empty cart says to add items first and closes', async () => {
    cartWith([]);
    const drawn = await drawDialogs({ kind: 'noCharge' }, { order: null });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(toastTitles()).toEqual(['info: Add items first, then mark them no-charge']);
    expect(drawn.openDialog()).toBeNull();
  });

  it('preselects the tapped line and marks the chosen lines with the reason', async () => {
    const cart = cartWith([{ menuItemId: 'dish-dal', quantity: 2 }, { menuItemId: 'dish-naan' }, { menuItemId: 'dish-gone', quantity: 0.5 }]);
    const drawn = await drawDialogs({ kind: 'noCharge' }, { order: null, selectedLineKey: cart.lines[1]!.key });
    const dialog = screen.getByRole('dialog', { name: 'No-charge items' });
    expect(dialog.textContent).toContain(
      'These items go to the kitchen at ₹0 and are listed in the owner’s NC report. A manager approves when you send the KOT.',
    );
    expect(lineNames()).toEqual(['2 × Dal Makhani', '1 × Butter Naan', '0.5 × Item no longer on the menu']);
    expect(toggles().map((toggle) => toggle.checked)).toEqual([false, true, false]);
    expect(screen.queryByRole('button', { name: 'Charge all items again' })).toBeNull();

    fireEvent.click(toggles()[2]!);
    fireEvent.click(screen.getByRole('button', { name: 'Staff meal' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Mark no-charge' })));
    expect(storedLines()).toEqual([
      ['dish-dal', false, null],
      ['dish-naan', true, 'Staff meal'],
      ['dish-gone', true, 'Staff meal'],
    ]);
    expect(drawn.openDialog()).toBeNull();
  });

  it('preselects every line without a tapped one, and needs one line chosen', async () => {
    cartWith([{ menuItemId: 'dish-dal' }, { menuItemId: 'dish-naan' }]);
    await drawDialogs({ kind: 'noCharge' }, { order: null, selectedLineKey: 'a-line-sent-meanwhile' });
    expect(toggles().map((toggle) => toggle.checked)).toEqual([true, true]);
    fireEvent.click(screen.getByRole('button', { name: 'Owner guest' }));
    const confirm = screen.getByRole('button', { name: 'Mark no-charge' }) as HTMLButtonElement;
    expect(confirm.disabled).toBe(false);
    for (const toggle of toggles()) fireEvent.click(toggle);
    expect(confirm.disabled).toBe(true);
  });

  it('charges every line again when one is no-charge', async () => {
    cartWith([{ menuItemId: 'dish-dal', isNc: true, ncReason: 'Tasting' }, { menuItemId: 'dish-naan' }]);
    const drawn = await drawDialogs({ kind: 'noCharge' }, { order: null });
    fireEvent.click(screen.getByRole('button', { name: 'Charge all items again' }));
    expect(storedLines()).toEqual([
      ['dish-dal', false, null],
      ['dish-naan', false, null],
    ]);
    expect(drawn.openDialog()).toBeNull();
  });
});
