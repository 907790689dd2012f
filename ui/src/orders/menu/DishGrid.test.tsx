// @vitest-environment jsdom
import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import { largeOutletData } from '../../cloud/testing/largeOutlet';
import { holdOutletData } from '../../cloud/testing/outletFixture';
import { renderStrict } from '../../components/testing/renderStrict';
import { clearToasts } from '../../components/toasts';
import { GRID_LAYOUTS, OVERSCAN_ROWS } from './gridGeometry';
import { MenuPanel } from './MenuPanel';
import { MENU_VIEW_KEY } from './menuViewSetting';
import { menuContext } from './menuTestOutlet';

// Six photo tiles to a row ((1000 + 8) / (156 + 8)); 600 high shows rows 0..3 of 184.
const VIEWPORT = { width: 1000, height: 600 };
const COLUMNS = 6;
const ROW = GRID_LAYOUTS.photos.rowHeight;
const ROWS_ON_SCREEN = Math.ceil(VIEWPORT.height / ROW);

let large: OutletData;
beforeAll(() => {
  large = largeOutletData({ dishes: 20_000 });
});

afterEach(() => {
  cleanup();
  clearToasts();
  window.localStorage.clear();
});

async function openLargeMenu() {
  window.localStorage.setItem(MENU_VIEW_KEY, 'photos');
  await holdOutletData(large.outlet.id, { data: large });
  const onPick = vi.fn();
  renderStrict(<MenuPanel context={menuContext} onPick={onPick} gridViewport={VIEWPORT} />);
  const grid = screen.getByRole('grid', { name: 'Dishes' });
  return { grid, onPick, field: screen.getByRole('combobox', { name: 'Shortcode or item name' }) as HTMLInputElement };
}

const rowsIn = (grid: HTMLElement) => [...grid.querySelectorAll<HTMLElement>('.dish-grid__row')];
const rowTop = (row: HTMLElement) => Number(/translateY\((\d+)px\)/.exec(row.style.transform)?.[1]) / ROW;

describe('the virtualised grid on 20 000 dishes', () => {
  it('builds only the rows on screen and the overscan, and follows the scrolling', async () => {
    const { grid } = await openLargeMenu();
    const rows = rowsIn(grid);
    expect(rows.map(rowTop)).toEqual([0, 1, 2, 3, 4, 5].slice(0, ROWS_ON_SCREEN + OVERSCAN_ROWS));
    expect(within(grid).getAllByRole('button')).toHaveLength((ROWS_ON_SCREEN + OVERSCAN_ROWS) * COLUMNS);
    // The space below stands for every row of the menu.
    const activeDishes = large.items.filter((item) => item.isActive !== false && item.categoryId !== 'cat-23').length;
    expect((grid.firstElementChild as HTMLElement).style.height).toBe(`${Math.ceil(activeDishes / COLUMNS) * ROW}px`);

    fireEvent.scroll(grid, { target: { scrollTop: 1000 * ROW } });
    expect(rowsIn(grid).map(rowTop)).toEqual([998, 999, 1000, 1001, 1002, 1003, 1004, 1005]);
    expect(within(grid).getAllByRole('button').length).toBeLessThanOrEqual((ROWS_ON_SCREEN + 2 * OVERSCAN_ROWS) * COLUMNS);
  });

  it('scrolls a highlighted result below the screen into view', async () => {
    const { grid, field, onPick } = await openLargeMenu();
    fireEvent.change(field, { target: { value: 'paneer' } });
    await waitFor(() => expect(grid.querySelector('[data-highlighted]')).not.toBeNull());
    for (let press = 0; press < 7; press++) fireEvent.keyDown(field, { key: 'ArrowDown' });
    // Row 7 is the last one fully in view once scrolled.
    const highlighted = grid.querySelector<HTMLElement>('[data-highlighted]');
    expect(highlighted).not.toBeNull();
    expect(rowTop(highlighted!.closest<HTMLElement>('.dish-grid__row')!)).toBe(7);
    expect(rowsIn(grid).map(rowTop)).toEqual([2, 3, 4, 5, 6, 7, 8, 9]);
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(onPick.mock.calls[0]![0].name).toBe(highlighted!.getAttribute('aria-label')!.split(', ')[0]);
  });
});
