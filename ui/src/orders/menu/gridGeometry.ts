// The dish grid's layout: how many tiles fit in a row, which rows are on
// screen, and where to scroll so that a tile is in view. Only the rows on
// screen are drawn, so a menu of many thousand dishes scrolls like a short one.

export type MenuView = 'photos' | 'list';

export interface GridLayout {
  minTileWidth: number;
  rowHeight: number; // a row's pitch, its gap included
}

export const GRID_GAP = 8;
// Rows drawn above and below the screen, so that a fast scroll shows no blank band.
export const OVERSCAN_ROWS = 2;

export const GRID_LAYOUTS: Readonly<Record<MenuView, GridLayout>> = Object.freeze({
  list: { minTileWidth: 136, rowHeight: 96 },
  photos: { minTileWidth: 156, rowHeight: 184 },
});

// As many tiles as fit at their minimum width with the gaps between them; at least one.
export function columnCount(width: number, minTileWidth: number, gap = GRID_GAP): number {
  if (!(width > 0)) return 1;
  return Math.max(1, Math.floor((width + gap) / (minTileWidth + gap)));
}

export function rowCount(tiles: number, columns: number): number {
  return Math.ceil(tiles / Math.max(columns, 1));
}

export interface RowRange {
  first: number; // first row drawn
  end: number; // one past the last row drawn
}

export function visibleRows(
  scrollTop: number,
  viewportHeight: number,
  rowHeight: number,
  rows: number,
  overscan = OVERSCAN_ROWS,
): RowRange {
  if (rows === 0) return { first: 0, end: 0 };
  const top = Math.max(0, Math.floor(scrollTop / rowHeight));
  const bottom = Math.ceil((Math.max(scrollTop, 0) + Math.max(viewportHeight, 0)) / rowHeight);
  return { first: Math.max(0, Math.min(top, rows - 1) - overscan), end: Math.min(rows, Math.max(bottom, top + 1) + overscan) };
}

// The scroll position that brings a row fully into view, or null when it
// already is (the grid then stays where the user left it).
export function scrollToRow(row: number, rowHeight: number, scrollTop: number, viewportHeight: number): number | null {
  const rowTop = row * rowHeight;
  const rowBottom = rowTop + rowHeight;
  if (rowTop < scrollTop) return rowTop;
  if (rowBottom > scrollTop + viewportHeight) return Math.max(0, rowBottom - viewportHeight);
  return null;
}
