import { describe, expect, it } from 'vitest';
import { formatPhone } from '../../components/phoneNumber';
import { addressText, waiterChoices } from './headerTexts';

describe('the header texts', () => {
  it('lists the serving staff with waiters first, and keeps the current waiter whatever their role', () => {
    const staff = [
      { id: 'c', name: 'Counter Ravi', workspace: 'COUNTER' },
      { id: 'k', name: 'Chef Anil', workspace: 'KITCHEN' },
      { id: 'w', name: 'Waiter Meena', workspace: 'WAITER' },
      { id: 'x', name: 'Former Waiter', workspace: 'WAITER', isActive: false },
      { id: 'k2', name: 'Chef on the order', workspace: 'KITCHEN' },
    ];
    expect(waiterChoices(staff, 'k2').map((member) => member.id)).toEqual(['w', 'c', 'k2']);
  });

  it.each([
    { address: { line1: '12 MG Road', landmark: 'Near metro', pincode: '560001' }, text: '12 MG Road, Near metro, 560001' },
    { address: { line1: '12 MG Road', landmark: null, pincode: '560001' }, text: '12 MG Road, 560001' },
    { address: { line1: '' }, text: null },
    { address: null, text: null },
  ])('address $text', ({ address, text }) => {
    expect(addressText(address)).toBe(text);
  });

  it.each([
    { phone: '9876543210', shown: '98765 43210' },
    { phone: '+44 20 7946 0958', shown: '+44 20 7946 0958' },
  ])('phone $phone', ({ phone, shown }) => {
    expect(formatPhone(phone)).toBe(shown);
  });
});
