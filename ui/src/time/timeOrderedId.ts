// Identifiers for the records the counter creates itself (RFC 9562 version 7):
// the creation time in front, so they sort by time as plain text, with a
// 12-bit counter that keeps ids of one millisecond in the order they were made.

export type RandomBytes = (bytes: Uint8Array) => void;

const COUNTER_SIZE = 4096;

function platformRandom(bytes: Uint8Array): void {
  const crypto = (globalThis as { crypto?: Crypto }).crypto;
  if (crypto?.getRandomValues) {
    crypto.getRandomValues(bytes);
    return;
  }
  // Only where no cryptographic source exists at all.
  for (let index = 0; index < bytes.length; index += 1) bytes[index] = Math.floor(Math.random() * 256);
}

function toHex(bytes: Uint8Array): string {
  let hex = '';
  for (const byte of bytes) hex += byte.toString(16).padStart(2, '0');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

export class TimeOrderedIdGenerator {
  private lastTime = -1;
  private counter = 0;

  constructor(
    private readonly random: RandomBytes = platformRandom,
    private readonly clock: () => number = () => Date.now(),
  ) {}

  next(timeMs: number = this.clock()): string {
    const bytes = new Uint8Array(16);
    this.random(bytes);
    const time = this.advance(Math.floor(timeMs), bytes);
    // 48-bit big-endian time; bit operations would cut it to 32 bits.
    let rest = time;
    for (let index = 5; index >= 0; index -= 1) {
      bytes[index] = rest % 256;
      rest = Math.floor(rest / 256);
    }
    bytes[6] = 0x70 | (this.counter >> 8);
    bytes[7] = this.counter & 0xff;
    bytes[8] = (bytes[8]! & 0x3f) | 0x80;
    return toHex(bytes);
  }

  // A time not later than the last one (a burst, or the clock set back) counts
  // up from the last time used, so no id ever sorts before an earlier one.
  private advance(requested: number, bytes: Uint8Array): number {
    if (requested > this.lastTime) {
      this.lastTime = requested;
      this.counter = ((bytes[6]! & 0x07) << 8) | bytes[7]!;
      return requested;
    }
    this.counter = (this.counter + 1) % COUNTER_SIZE;
    if (this.counter === 0) this.lastTime += 1;
    return this.lastTime;
  }
}

const sharedGenerator = new TimeOrderedIdGenerator();

export function newTimeOrderedId(timeMs?: number): string {
  return sharedGenerator.next(timeMs);
}
