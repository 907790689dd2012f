// A staff card reader "types" its card number like a keyboard, only far
// faster than a person. This buffer tells the two apart by key timing.

export const CARD_NEW_BUFFER_GAP_MS = 400;
export const CARD_FAST_GAP_MS = 45;
export const CARD_ENTER_WITHIN_MS = 100;
export const CARD_MIN_LENGTH = 6;

export class CardReaderBuffer {
  private text = '';
  private fast = true;
  private lastKeyAt = Number.NEGATIVE_INFINITY;

  // A letter or digit key at `at` milliseconds.
  addCharacter(character: string, at: number): void {
    const gap = at - this.lastKeyAt;
    if (gap > CARD_NEW_BUFFER_GAP_MS) {
      this.text = '';
      this.fast = true;
    } else if (gap >= CARD_FAST_GAP_MS) {
      this.fast = false;
    }
    this.text += character;
    this.lastKeyAt = at;
  }

  // Enter at `at`: the card's text when the keys came from a reader, else null.
  // Either way the buffer starts over.
  takeCardOnEnter(at: number): string | null {
    const isCard =
      this.fast && this.text.length >= CARD_MIN_LENGTH && at - this.lastKeyAt <= CARD_ENTER_WITHIN_MS;
    const card = isCard ? this.text : null;
    this.clear();
    return card;
  }

  clear(): void {
    this.text = '';
    this.fast = true;
    this.lastKeyAt = Number.NEGATIVE_INFINITY;
  }
}

export function isCardCharacter(key: string): boolean {
  return /^[a-z0-9]$/i.test(key);
}
