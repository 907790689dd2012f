import { describe, expect, it } from 'vitest';
import { chooseView, documentTitleFor, type BootView } from './view';

describe('chooseView', () => {
  const cases: ReadonlyArray<{ url: string; view: BootView }> = [
    { url: '/cds', view: 'display' },
    { url: '/cds/', view: 'display' },
    { url: '/cds//', view: 'display' },
    { url: '/?view=cds', view: 'display' },
    { url: '/floor?table=4&view=cds', view: 'display' },
    { url: '/cdsx', view: 'counter' },
    { url: '/cds/orders', view: 'counter' },
    { url: '/CDS', view: 'counter' },
    { url: '/?view=CDS', view: 'counter' },
    { url: '/floor', view: 'counter' },
    { url: '/', view: 'counter' },
  ];
  for (const { url, view } of cases) {
    it(`${url} → ${view}`, () => {
      const { pathname, search } = new URL(url, 'pantrova://localhost');
      expect(chooseView({ pathname, search })).toBe(view);
    });
  }
});

describe('documentTitleFor', () => {
  it('names the customer display after the brand and the counter after the product', () => {
    expect(documentTitleFor('display')).toBe('Pantrova · Customer Display');
    expect(documentTitleFor('counter')).toBe('Pantrova POS');
  });
});
