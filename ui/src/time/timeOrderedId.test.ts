import { describe, expect, it } from 'vitest';
import { newTimeOrderedId, TimeOrderedIdGenerator } from './timeOrderedId';

const T = Date.parse('2025-03-11T10:00:00.000Z');
const shape = /^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

// Every random byte the same value: the counter then starts at (value & 7) << 8 | value.
const steadyRandom = (value: number) => (bytes: Uint8Array) => bytes.fill(value);
const timeOf = (id: string) => parseInt(id.replace(/-/g, '').slice(0, 12), 16);
const counterOf = (id: string) => parseInt(id.replace(/-/g, '').slice(13, 16), 16);

function sortsInOrderMade(ids: string[]): boolean {
  return ids.every((id, index) => index === 0 || ids[index - 1]! < id);
}

describe('time-ordered ids', () => {
  it('have the version 7 shape with the time in front', () => {
    const ids = Array.from({ length: 50 }, () => newTimeOrderedId(T));
    for (const id of ids) expect(id).toMatch(shape);
    expect(timeOf(newTimeOrderedId(T + 5000))).toBe(T + 5000);
    expect(new Set(ids).size).toBe(ids.length);
  });

  it('sort in the order made within one millisecond', () => {
    const generator = new TimeOrderedIdGenerator();
    const ids = Array.from({ length: 1000 }, () => generator.next(T));
    expect(sortsInOrderMade(ids)).toBe(true);
    expect(ids.every((id) => timeOf(id) === T || timeOf(id) === T + 1)).toBe(true);
  });

  it('carry the next millisecond when the counter overflows, still sorting after the earlier ones', () => {
    const generator = new TimeOrderedIdGenerator(steadyRandom(0xff)); // counter starts at 2047
    const ids = Array.from({ length: 2050 }, () => generator.next(T));
    expect(counterOf(ids[0]!)).toBe(2047);
    expect(counterOf(ids[2048]!)).toBe(4095);
    expect(timeOf(ids[2048]!)).toBe(T);
    expect(counterOf(ids[2049]!)).toBe(0);
    expect(timeOf(ids[2049]!)).toBe(T + 1);
    expect(sortsInOrderMade(ids)).toBe(true);
  });

  it('never sort before an earlier id when the clock goes back, and follow a later clock again', () => {
    const generator = new TimeOrderedIdGenerator(steadyRandom(0x00));
    const first = generator.next(T);
    const afterSetBack = generator.next(T - 60_000);
    const later = generator.next(T + 10);
    expect(first < afterSetBack && afterSetBack < later).toBe(true);
    expect(timeOf(afterSetBack)).toBe(T);
    expect(timeOf(later)).toBe(T + 10);
    expect(counterOf(later)).toBe(0); // a later time restarts from the random start
  });

  it('default to the local clock', () => {
    let now = T;
    const generator = new TimeOrderedIdGenerator(undefined, () => now);
    expect(timeOf(generator.next())).toBe(T);
    now = T + 42;
    expect(timeOf(generator.next())).toBe(T + 42);
  });
});
