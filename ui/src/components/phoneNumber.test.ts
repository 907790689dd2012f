import { describe, expect, it } from 'vitest';
import { formatPhone, INVALID_PHONE_TEXT, normalisePhone, phoneProblem } from './phoneNumber';

describe('a mobile number as typed at the counter', () => {
  it.each([
    { typed: '9876543210', phone: '9876543210', problem: null },
    { typed: '98765 43210', phone: '9876543210', problem: null },
    { typed: '+91 98765 43210', phone: '9876543210', problem: null },
    { typed: '91-98765-43210', phone: '9876543210', problem: null },
    { typed: '098765 43210', phone: '9876543210', problem: null },
    { typed: '6000000000', phone: '6000000000', problem: null },
    // Indian mobile numbers start with 6 to 9.
    { typed: '5876543210', phone: null, problem: INVALID_PHONE_TEXT },
    { typed: '0123456789', phone: null, problem: INVALID_PHONE_TEXT },
    // 91 comes off only a 12-digit number, 0 only an 11-digit one.
    { typed: '91987654321', phone: null, problem: INVALID_PHONE_TEXT },
    { typed: '+91 098765 43210', phone: null, problem: INVALID_PHONE_TEXT },
    { typed: '98765432101', phone: null, problem: INVALID_PHONE_TEXT },
    // Still being typed: no complaint yet.
    { typed: '98765 4321', phone: null, problem: null },
    { typed: '+91 98765', phone: null, problem: null },
    { typed: '', phone: null, problem: null },
  ])('"$typed" → $phone', ({ typed, phone, problem }) => {
    expect(normalisePhone(typed)).toBe(phone);
    expect(phoneProblem(typed)).toBe(problem);
  });

  it('shows a saved number as two groups of five, anything else as it is', () => {
    expect(formatPhone('9876543210')).toBe('98765 43210');
    expect(formatPhone('12345')).toBe('12345');
  });
});
