import { describe, expect, it } from 'vitest';
import { createLastChoices, LAST_CHOICES_KEY, LAST_CHOICES_LIMIT } from './lastChoices';

// The webview's local storage as far as the store uses it.
function memoryStorage(initial: Record<string, string> = {}): Storage {
  const values = new Map(Object.entries(initial));
  return {
    get length() {
      return values.size;
    },
    key: (index) => [...values.keys()][index] ?? null,
    getItem: (key) => values.get(key) ?? null,
    setItem: (key, value) => void values.set(key, String(value)),
    removeItem: (key) => void values.delete(key),
    clear: () => values.clear(),
  };
}

describe('last choices', () => {
  it('survive a new store over the same storage (a restart)', () => {
    const storage = memoryStorage();
    createLastChoices(() => storage).remember('item-biryani', { v: 'full', m: ['raita', 'extra-hot'] });
    expect(createLastChoices(() => storage).get('item-biryani')).toEqual({ v: 'full', m: ['raita', 'extra-hot'] });
    expect(JSON.parse(storage.getItem(LAST_CHOICES_KEY)!)).toEqual({ 'item-biryani': { v: 'full', m: ['raita', 'extra-hot'] } });
  });

  it('keep the last 300 dishes, a confirmation moving its dish to the end', () => {
    const storage = memoryStorage();
    const choices = createLastChoices(() => storage);
    for (let d = 0; d < LAST_CHOICES_LIMIT; d++) choices.remember(`item-${d}`, { v: null, m: [] });
    choices.remember('item-0', { v: 'half', m: [] }); // confirmed again: now the newest
    choices.remember('item-new', { v: null, m: ['m1'] }); // pushes out the oldest, item-1
    const keys = Object.keys(JSON.parse(storage.getItem(LAST_CHOICES_KEY)!));
    expect(keys).toHaveLength(LAST_CHOICES_LIMIT);
    expect(keys.slice(0, 2)).toEqual(['item-2', 'item-3']);
    expect(keys.slice(-2)).toEqual(['item-0', 'item-new']);
    expect(choices.get('item-1')).toBeNull();
    expect(choices.get('item-0')).toEqual({ v: 'half', m: [] });
  });

  it.each([
    { case: 'unreadable text', stored: '{not json' },
    { case: 'a list', stored: '[1,2]' },
    { case: 'entries that are no choice', stored: '{"item-a":{"v":3,"m":[]},"item-b":{"v":null}}' },
  ])('start empty from $case, and write over it', ({ stored }) => {
    const storage = memoryStorage({ [LAST_CHOICES_KEY]: stored });
    const choices = createLastChoices(() => storage);
    expect(choices.get('item-a')).toBeNull();
    expect(choices.get('item-b')).toBeNull();
    choices.remember('item-a', { v: 'v1', m: [] });
    expect(choices.get('item-a')).toEqual({ v: 'v1', m: [] });
  });

  it('blocked storage remembers nothing and fails nothing', () => {
    const blocked = memoryStorage();
    blocked.setItem = () => {
      throw new DOMException('quota', 'QuotaExceededError');
    };
    const choices = createLastChoices(() => blocked);
    expect(() => choices.remember('item-a', { v: null, m: [] })).not.toThrow();
    expect(createLastChoices(() => null).get('item-a')).toBeNull();
  });
});
