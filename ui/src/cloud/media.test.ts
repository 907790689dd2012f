import { describe, expect, it } from 'vitest';
import { mediaUrl } from './media';

const base = 'https://cloud.example.in/';

describe('mediaUrl', () => {
  it.each([
    { url: '/api/v1/uploads/files/logo.png', width: 128, result: 'https://cloud.example.in/api/v1/uploads/files/logo.png?w=128' },
    { url: 'http://old-host:8080/api/v1/uploads/files/a/b.jpg?x=1#f', width: 159.6, result: 'https://cloud.example.in/api/v1/uploads/files/a/b.jpg?w=160' },
    { url: '//cdn.example/api/v1/uploads/files/c.jpg', width: undefined, result: 'https://cloud.example.in/api/v1/uploads/files/c.jpg' },
    { url: 'https://images.example/dish.jpg', width: 320, result: 'https://images.example/dish.jpg' },
    { url: '/uploads/files/x.png', width: 320, result: '/uploads/files/x.png' },
    { url: '', width: 320, result: null },
    { url: null, width: 320, result: null },
  ])('$url at $width', ({ url, width, result }) => {
    expect(mediaUrl(base, url, width)).toBe(result);
  });
});
