import { describe, expect, it } from 'vitest';
import { CardReaderBuffer } from './cardReader';

// Keys typed at the given gaps (ms) after a start at 1000, then Enter `enterAfter` ms later.
function typed(text: string, gaps: number | number[], enterAfter: number): string | null {
  const buffer = new CardReaderBuffer();
  let at = 1000;
  [...text].forEach((character, index) => {
    if (index > 0) at += Array.isArray(gaps) ? (gaps[index - 1] ?? 0) : gaps;
    buffer.addCharacter(character, at);
  });
  return buffer.takeCardOnEnter(at + enterAfter);
}

describe('CardReaderBuffer', () => {
  it.each([
    { name: 'a reader: 8 characters 20 ms apart, Enter at once', text: '04A1B2C3', gaps: 20, enter: 10, card: '04A1B2C3' },
    { name: 'six characters are enough', text: '123456', gaps: 44, enter: 100, card: '123456' },
    { name: 'five characters are too few', text: '12345', gaps: 20, enter: 10, card: null },
    { name: 'one gap of 45 ms makes it a person', text: '12345678', gaps: [20, 20, 45, 20, 20, 20, 20], enter: 10, card: null },
    { name: 'Enter 101 ms after the last key', text: '12345678', gaps: 20, enter: 101, card: null },
    { name: 'a person typing at 150 ms', text: '12345678', gaps: 150, enter: 50, card: null },
  ])('$name', ({ text, gaps, enter, card }) => {
    expect(typed(text, gaps, enter)).toBe(card);
  });

  it('starts a new buffer after a pause of more than 400 ms', () => {
    const buffer = new CardReaderBuffer();
    buffer.addCharacter('9', 0);
    buffer.addCharacter('9', 300); // slow: this buffer is a person's
    [...'A1B2C3'].forEach((character, index) => buffer.addCharacter(character, 701 + index * 10));
    expect(buffer.takeCardOnEnter(760)).toBe('A1B2C3');
  });

  it('forgets everything once Enter came', () => {
    const buffer = new CardReaderBuffer();
    [...'A1B2C3'].forEach((character, index) => buffer.addCharacter(character, index * 10));
    expect(buffer.takeCardOnEnter(60)).toBe('A1B2C3');
    expect(buffer.takeCardOnEnter(70)).toBeNull();
  });
});
