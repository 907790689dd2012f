// The dish tiles, virtualised: only the rows on screen (and a few beside
// them) exist in the page, so a menu of 20 000 dishes scrolls like one of 20.
// A grid to assistive technology, with its row count, steered from the search field.
import { memo, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { DishTile } from './DishTile';
import { dishTileId } from './gridIds';
import { columnCount, GRID_GAP, GRID_LAYOUTS, rowCount, scrollToRow, visibleRows, type MenuView } from './gridGeometry';
import type { TilePrices } from './tilePriceText';
import { useViewportSize, type ViewportSize } from './useViewportSize';

export interface DishGridProps {
  // The grid's id; its tiles' ids are made from it (dishTileId).
  id: string;
  dishes: readonly OutletMenuItem[];
  view: MenuView;
  prices: TilePrices;
  categoryColours: ReadonlyMap<string, string>;
  // The highlighted search result, scrolled into view; null when not searching.
  highlight: number | null;
  onTap(dish: OutletMenuItem): void;
  // Told the tiles per row, which the arrow keys step by.
  onColumns?(columns: number): void;
  viewport?: ViewportSize;
}

const NO_COLOUR = '#94a3b8';

// A dish added or the search field cleared leaves the grid's props as they
// were: it is not drawn again.
export const DishGrid = memo(function DishGrid({
  id,
  dishes,
  view,
  prices,
  categoryColours,
  highlight,
  onTap,
  onColumns,
  viewport,
}: DishGridProps) {
  const box = useRef<HTMLDivElement>(null);
  const size = useViewportSize(box, viewport);
  const { minTileWidth, rowHeight } = GRID_LAYOUTS[view];
  const columns = columnCount(size.width, minTileWidth);
  const rows = rowCount(dishes.length, columns);
  const [scrollTop, setScrollTop] = useState(0);

  useEffect(() => onColumns?.(columns), [columns, onColumns]);

  // Another list starts at its top.
  useLayoutEffect(() => {
    if (box.current) box.current.scrollTop = 0;
    setScrollTop(0);
  }, [dishes, view]);

  useLayoutEffect(() => {
    if (highlight === null) return;
    const to = scrollToRow(Math.floor(highlight / columns), rowHeight, scrollTop, size.height);
    if (to === null) return;
    if (box.current) box.current.scrollTop = to;
    setScrollTop(to);
    // Only a moved highlight scrolls (not the user's own scrolling), hence
    // the scroll position and height are left out of the dependencies.
  }, [highlight, columns, rowHeight]);

  const { first, end } = visibleRows(scrollTop, size.height, rowHeight, rows);
  const shown = [];
  for (let row = first; row < end; row++) {
    const tiles = dishes.slice(row * columns, (row + 1) * columns);
    shown.push(
      <div
        key={row}
        role="row"
        aria-rowindex={row + 1}
        className="dish-grid__row"
        style={{
          transform: `translateY(${row * rowHeight}px)`,
          height: rowHeight - GRID_GAP,
          gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
        }}
      >
        {tiles.map((dish, k) => (
          <DishTile
            key={dish.id}
            id={dishTileId(id, dish.id)}
            dish={dish}
            view={view}
            price={prices.of(dish)}
            colour={(dish.categoryId && categoryColours.get(dish.categoryId)) || NO_COLOUR}
            highlighted={highlight === row * columns + k}
            onTap={onTap}
          />
        ))}
      </div>,
    );
  }

  return (
    <div
      ref={box}
      id={id}
      className="dish-grid"
      aria-label="Dishes"
      role="grid"
      aria-rowcount={rows}
      aria-colcount={columns}
      data-guide="menu-grid"
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <div className="dish-grid__space" style={{ height: rows * rowHeight }}>
        {shown}
      </div>
    </div>
  );
});
