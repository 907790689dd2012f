import { describe, expect, it } from 'vitest';
import { initialsOf } from './initials';

describe('initialsOf', () => {
  // A letter is what a person sees as one: a character beyond U+FFFF or with
  // marks on it is never cut in two (half an emoji draws as a broken glyph).
  it.each([
    { name: 'Sanjay Patil', initials: 'SP' },
    { name: '  meera   kulkarni deshmukh ', initials: 'MD' },
    { name: 'Indiranagar', initials: 'IN' },
    { name: '🍛 Curry House', initials: '🍛H' },
    { name: 'Chai 🍵', initials: 'C🍵' },
    { name: '🍛🍵', initials: '🍛🍵' },
    { name: 'E\u0301mile Zola', initials: 'E\u0301Z' },
    { name: '', initials: '' },
  ])('$name → $initials', ({ name, initials }) => {
    expect(initialsOf(name)).toBe(initials);
  });
});
