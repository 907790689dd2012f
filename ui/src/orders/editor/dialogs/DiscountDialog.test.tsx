// @vitest-environment jsdom
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { button, dialogTests, drawDialogs, tableOrder } from './dialogFixtures';

dialogTests();

const offers = [
  { id: 'o1', code: 'FLAT100', name: 'Flat 100', guestText: '₹100 off your bill', kind: 'BILL_OFF', rule: { when: { minBill: 999 } } },
  { id: 'o2', code: 'chai', name: 'Free chai', kind: 'GIFT' },
  { id: 'o3', name: 'Happy hours', kind: 'ITEM_OFF' },
];

const radio = (name: string) => screen.getByRole('radio', { name });

describe('the discount dialog', () => {
  it('applies a quick percent with a reason, and says how far the role may go', async () => {
    const drawn = await drawDialogs({ kind: 'discount' }, { order: null, maxDiscountPct: 15 });
    expect(radio('Manual').getAttribute('aria-checked')).toBe('true');
    expect(screen.getByText('You can give up to 15%. Anything higher asks a manager to approve.')).toBeTruthy();
    expect(button('Apply').disabled).toBe(true);
    expect(screen.queryByRole('button', { name: 'Remove discount' })).toBeNull();
    fireEvent.click(button('10%'));
    expect((screen.getByLabelText('Amount off') as HTMLInputElement).value).toBe('10');
    expect(screen.getByLabelText('Reason').getAttribute('placeholder')).toBe('Regular guest, delay…');
    fireEvent.change(screen.getByLabelText('Reason'), { target: { value: ' Delay in kitchen ' } });
    await act(async () => fireEvent.click(button('Apply')));
    expect(drawn.headerChanges).toEqual([{ discount: { kind: 'PERCENT', value: 10, reason: 'Delay in kitchen' } }]);
    expect(drawn.openDialog()).toBeNull();
  });

  it('refuses a percent above 100, takes rupees without quick buttons, and falls back to the outlet\'s limit', async () => {
    const drawn = await drawDialogs({ kind: 'discount' }, { order: null });
    expect(screen.getByText('You can give up to 10%. Anything higher asks a manager to approve.')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Amount off'), { target: { value: '120' } });
    expect(screen.getByText('At most 100%')).toBeTruthy();
    expect(button('Apply').disabled).toBe(true);
    fireEvent.click(radio('₹'));
    expect(screen.queryByText('At most 100%')).toBeNull();
    expect(screen.queryByRole('group', { name: 'Quick discounts' })).toBeNull();
    fireEvent.change(screen.getByLabelText('Amount off'), { target: { value: '49.999' } });
    await act(async () => fireEvent.click(button('Apply')));
    expect(drawn.headerChanges).toEqual([{ discount: { kind: 'FLAT', value: 50, reason: null } }]);
  });

  it('offers the outlet\'s codes; a tap fills the field and Apply sends it in capitals', async () => {
    const drawn = await drawDialogs({ kind: 'discount' }, { order: null, outlet: { offers } });
    fireEvent.click(radio('Offer code'));
    expect(screen.getByText('Offers without a code count by themselves.')).toBeTruthy();
    const list = screen.getByRole('list', { name: 'Offers with a code' });
    expect(within(list).getAllByRole('button').map((offer) => offer.textContent)).toEqual([
      'FLAT100₹100 off your bill · on bills of ₹999.00 or more',
      'CHAIFree chai',
    ]);
    expect(button('Apply').disabled).toBe(true);
    fireEvent.click(within(list).getByRole('button', { name: /CHAI/ }));
    expect((screen.getByLabelText('Offer code') as HTMLInputElement).value).toBe('CHAI');
    fireEvent.change(screen.getByLabelText('Offer code'), { target: { value: ' flat100 ' } });
    await act(async () => fireEvent.click(button('Apply')));
    expect(drawn.headerChanges).toEqual([{ couponCode: 'FLAT100' }]);
  });

  it('starts on the order\'s code, removes it, and stays open when the change fails', async () => {
    let refuse = true;
    const drawn = await drawDialogs(
      { kind: 'discount' },
      {
        order: tableOrder({ offerCodes: ['CHAI'] }),
        changeHeader: async () => {
          if (refuse) throw new Error('reported by the screen');
        },
      },
    );
    expect(radio('Offer code').getAttribute('aria-checked')).toBe('true');
    expect((screen.getByLabelText('Offer code') as HTMLInputElement).value).toBe('CHAI');
    await act(async () => fireEvent.click(button('Remove discount')));
    expect(drawn.openDialog()).toEqual({ kind: 'discount' });
    refuse = false;
    await act(async () => fireEvent.click(button('Remove discount')));
    expect(drawn.headerChanges).toEqual([{ couponCode: '' }, { couponCode: '' }]);
    expect(drawn.openDialog()).toBeNull();
  });

  it('shows the draft\'s manual discount to change or remove', async () => {
    const drawn = await drawDialogs(
      { kind: 'discount' },
      { order: null, draft: { discount: { kind: 'FLAT', value: 75, reason: 'Regular guest' } } },
    );
    expect(radio('₹').getAttribute('aria-checked')).toBe('true');
    expect((screen.getByLabelText('Amount off') as HTMLInputElement).value).toBe('75');
    expect((screen.getByLabelText('Reason') as HTMLInputElement).value).toBe('Regular guest');
    await act(async () => fireEvent.click(button('Remove discount')));
    expect(drawn.headerChanges).toEqual([{ discount: null }]);
  });
});
