// The restaurant's own UPI ID as typed on the settlement window: spaces taken
// out, at most 100 characters, and the shape every UPI ID has.

export const UPI_VPA_MAX_LENGTH = 100;
export const UPI_VPA_ERROR = 'It looks like name@bank';

// Two or more of letters, digits, ".", "_" or "-", then "@", then a letter
// followed by letters, digits or points.
const UPI_VPA = /^[A-Za-z0-9._-]{2,}@[A-Za-z][A-Za-z0-9.]*$/;

export function typedVpa(text: string): string {
  return Array.from(text.replace(/\s+/g, '')).slice(0, UPI_VPA_MAX_LENGTH).join('');
}

export function isUpiVpa(text: string): boolean {
  return UPI_VPA.test(text);
}

// Only a text that means to be a UPI ID (it has an "@") is told it is not one.
export function vpaError(text: string): string | null {
  return text.includes('@') && !isUpiVpa(text) ? UPI_VPA_ERROR : null;
}
