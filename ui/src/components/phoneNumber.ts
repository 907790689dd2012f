// Indian mobile numbers as cashiers type them: with +91, a leading 0, spaces
// or dashes. The stored form is the ten digits.
export const PHONE_FIELD_MAX_LENGTH = 16;
export const INVALID_PHONE_TEXT = 'Enter a 10-digit Indian mobile number';

const MOBILE = /^[6-9]\d{9}$/;

function digitsOf(typed: string): string {
  return typed.replace(/\D/g, '');
}

// The ten digits, or null when the text is no Indian mobile number.
export function normalisePhone(typed: string): string | null {
  let digits = digitsOf(typed);
  if (digits.length === 12 && digits.startsWith('91')) digits = digits.slice(2);
  if (digits.length === 11 && digits.startsWith('0')) digits = digits.slice(1);
  return MOBILE.test(digits) ? digits : null;
}

// Said only once the cashier has typed a whole number's worth of digits.
export function phoneProblem(typed: string): string | null {
  return digitsOf(typed).length >= 10 && normalisePhone(typed) === null ? INVALID_PHONE_TEXT : null;
}

// "98765 43210" for ten digits; anything else as it is.
export function formatPhone(phone: string): string {
  return /^\d{10}$/.test(phone) ? `${phone.slice(0, 5)} ${phone.slice(5)}` : phone;
}
