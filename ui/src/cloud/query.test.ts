import { describe, expect, it } from 'vitest';
import { encodeQuery } from './query';

describe('encodeQuery', () => {
  it.each([
    { query: undefined, text: '' },
    { query: { a: null, b: undefined, c: '' }, text: '' },
    { query: { status: 'OPEN', empty: '', missing: null }, text: '?status=OPEN' },
    { query: { all: false, checkedIn: true, limit: 200 }, text: '?all=false&checkedIn=true&limit=200' },
    { query: { id: ['a', '', null, 'b'] }, text: '?id=a&id=b' },
    { query: { phone: '98765 43210', 'a&b': 'x=y' }, text: '?phone=98765%2043210&a%26b=x%3Dy' },
    { query: { zero: 0 }, text: '?zero=0' },
  ])('$query gives "$text"', ({ query, text }) => {
    expect(encodeQuery(query)).toBe(text);
  });
});
