import { describe, expect, it } from 'vitest';
import { columnCount, GRID_LAYOUTS, rowCount, scrollToRow, visibleRows } from './gridGeometry';

describe('columnCount', () => {
  it.each([
    { width: 0, min: 156, columns: 1 }, // not measured yet
    { width: 100, min: 156, columns: 1 }, // narrower than one tile still shows one
    { width: 156, min: 156, columns: 1 },
    { width: 319, min: 156, columns: 1 }, // two tiles need 156 + 8 + 156
    { width: 320, min: 156, columns: 2 },
    { width: 1000, min: GRID_LAYOUTS.photos.minTileWidth, columns: 6 },
    { width: 999, min: GRID_LAYOUTS.list.minTileWidth, columns: 6 },
    { width: 1000, min: GRID_LAYOUTS.list.minTileWidth, columns: 7 },
  ])('$width wide with tiles of $min: $columns', ({ width, min, columns }) => {
    expect(columnCount(width, min)).toBe(columns);
  });

  it('rows round up', () => {
    expect(rowCount(0, 4)).toBe(0);
    expect(rowCount(9, 4)).toBe(3);
    expect(rowCount(20_000, 6)).toBe(3334);
  });
});

describe('visibleRows', () => {
  it.each([
    { scrollTop: 0, height: 500, rows: 100, range: { first: 0, end: 8 } }, // 96-high rows: 0..5 visible, 2 overscan
    { scrollTop: 960, height: 500, rows: 100, range: { first: 8, end: 18 } },
    { scrollTop: 9500, height: 500, rows: 100, range: { first: 96, end: 100 } }, // clamped at the end
    { scrollTop: 0, height: 500, rows: 3, range: { first: 0, end: 3 } },
    { scrollTop: 0, height: 0, rows: 50, range: { first: 0, end: 3 } }, // not measured: one row and the overscan
    { scrollTop: 0, height: 500, rows: 0, range: { first: 0, end: 0 } },
  ])('scrolled $scrollTop in $height over $rows rows', ({ scrollTop, height, rows, range }) => {
    expect(visibleRows(scrollTop, height, 96, rows)).toEqual(range);
  });
});

describe('scrollToRow', () => {
  it.each([
    { row: 2, scrollTop: 0, to: null }, // rows 0..4 fit in 480
    { row: 5, scrollTop: 0, to: 96 }, // below: its bottom meets the viewport's
    { row: 1, scrollTop: 200, to: 96 }, // above: its top meets the viewport's
    { row: 3, scrollTop: 200, to: null },
  ])('row $row from $scrollTop', ({ row, scrollTop, to }) => {
    expect(scrollToRow(row, 96, scrollTop, 480)).toBe(to);
  });
});
