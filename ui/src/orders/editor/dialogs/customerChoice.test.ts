import { describe, expect, it } from 'vitest';
import type { Customer } from '../../../cloud/api/crm';
import { canSubmitCustomer, chooseCustomer, chosenAddress, type CustomerForm, type CustomerLookup } from './customerChoice';

const regular: Customer = { id: 'cus-7', name: 'Meera Nair', phone: '9876543210' };
const form = (more: Partial<CustomerForm> = {}): CustomerForm => ({
  phone: null,
  name: '',
  addressLine: '',
  landmark: '',
  pincode: '',
  ...more,
});
const found: CustomerLookup = { state: 'found', customer: regular };

describe('when the customer dialog may submit', () => {
  it.each([
    { name: 'a valid number', form: form({ phone: '9876543210' }), lookup: { state: 'new' }, delivery: false, can: true },
    { name: 'a name alone, not for delivery', form: form({ name: 'Ravi' }), lookup: { state: 'none' }, delivery: false, can: true },
    { name: 'a blank name alone', form: form({ name: '   ' }), lookup: { state: 'none' }, delivery: false, can: false },
    { name: 'nothing', form: form(), lookup: { state: 'none' }, delivery: false, can: false },
    { name: 'while the number is looked up', form: form({ phone: '9876543210' }), lookup: { state: 'loading' }, delivery: false, can: false },
    { name: 'after a failed look-up', form: form({ phone: '9876543210' }), lookup: { state: 'failed' }, delivery: false, can: true },
    { name: 'delivery with a number and an address', form: form({ phone: '9876543210', addressLine: '12 MG Road' }), lookup: found, delivery: true, can: true },
    { name: 'delivery without an address', form: form({ phone: '9876543210', addressLine: '  ' }), lookup: found, delivery: true, can: false },
    { name: 'delivery with a name but no number', form: form({ name: 'Ravi', addressLine: '12 MG Road' }), lookup: { state: 'none' }, delivery: true, can: false },
  ] as const)('$name: $can', ({ form: typed, lookup, delivery, can }) => {
    expect(canSubmitCustomer(typed, lookup, delivery)).toBe(can);
  });
});

describe('which customer goes on the order', () => {
  function saving(answer: Customer | Error) {
    const saved: [string, string | null][] = [];
    const reported: unknown[] = [];
    return {
      saved,
      reported,
      port: {
        save: async (phone: string, name: string | null) => {
          saved.push([phone, name]);
          if (answer instanceof Error) throw answer;
          return answer;
        },
        report: (error: unknown) => reported.push(error),
      },
    };
  }

  it.each([
    { name: 'found, with the typed name', form: form({ phone: '9876543210', name: ' Meera N ' }), lookup: found, chosen: { id: 'cus-7', name: 'Meera N', phone: '9876543210' }, saves: [] },
    { name: 'found, no name typed', form: form({ phone: '9876543210' }), lookup: found, chosen: { id: 'cus-7', name: 'Meera Nair', phone: '9876543210' }, saves: [] },
    { name: 'a new number is saved first', form: form({ phone: '9123456789', name: ' Ravi ' }), lookup: { state: 'new' }, chosen: { id: 'cus-new', name: 'Ravi', phone: '9123456789' }, saves: [['9123456789', 'Ravi']] },
    { name: 'a new number without a name', form: form({ phone: '9123456789' }), lookup: { state: 'new' }, chosen: { id: 'cus-new', name: null, phone: '9123456789' }, saves: [['9123456789', null]] },
    { name: 'the look-up failed: typed values, no record', form: form({ phone: '9123456789', name: 'Ravi' }), lookup: { state: 'failed' }, chosen: { id: null, name: 'Ravi', phone: '9123456789' }, saves: [] },
    { name: 'no valid number: the name alone', form: form({ name: 'Ravi' }), lookup: { state: 'none' }, chosen: { id: null, name: 'Ravi', phone: null }, saves: [] },
  ] as const)('$name', async ({ form: typed, lookup, chosen, saves }) => {
    const newRecord = (phone: string, name: string | null): Customer => ({ id: 'cus-new', phone, name });
    const save = saving(newRecord(typed.phone ?? '', typed.name.trim() || null));
    await expect(chooseCustomer(typed, lookup, save.port)).resolves.toEqual(chosen);
    expect(save.saved).toEqual(saves);
    expect(save.reported).toEqual([]);
  });

  it('uses the typed values without a record when saving fails, and reports why', async () => {
    const refused = new Error('A customer with this number is already saved.');
    const save = saving(refused);
    const chosen = await chooseCustomer(form({ phone: '9123456789', name: 'Ravi' }), { state: 'new' }, save.port);
    expect(chosen).toEqual({ id: null, name: 'Ravi', phone: '9123456789' });
    expect(save.reported).toEqual([refused]);
  });

  it('takes the typed address with its line trimmed, or keeps the old one when the line is empty', () => {
    const old = { line1: '4 Church St', landmark: null, pincode: '560001' };
    expect(chosenAddress(form({ addressLine: ' 12 MG Road ', landmark: ' Near metro ', pincode: '560025' }), old)).toEqual({
      line1: '12 MG Road',
      landmark: 'Near metro',
      pincode: '560025',
    });
    expect(chosenAddress(form({ addressLine: '12 MG Road' }), null)).toEqual({ line1: '12 MG Road', landmark: null, pincode: null });
    expect(chosenAddress(form({ addressLine: '  ', landmark: 'ignored' }), old)).toBe(old);
  });
});
