// The left half of the billing screen: categories, the search and quick-entry
// field, the view switch and the dish grid. It only picks; the screen decides
// what a pick does.
import { useCallback, useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import { refreshOutletData, useOutletData } from '../../cloud/outlet/outletData';
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { showError } from '../../cloud/errors';
import { SHORTCUTS } from '../../components/constants';
import { useShortcuts } from '../../components/shortcuts';
import { showToast } from '../../components/toasts';
import { useBusyAction } from '../../components/useBusyAction';
import { markDishEntered } from '../addDishMarks';
import { CategoryColumn } from './CategoryColumn';
import { DishGrid } from './DishGrid';
import type { MenuView } from './gridGeometry';
import { dishTileId } from './gridIds';
import { browseMenu } from './menuSearch';
import { MenuEmptyState } from './MenuEmptyState';
import type { MenuPanelProps } from './menuPanelProps';
import { MenuSearchField } from './MenuSearchField';
import { defaultMenuView, storedMenuView, storeMenuView } from './menuViewSetting';
import { splitQuantity } from './quickEntry';
import { enterAction, moveHighlight, outOfStockWarning, type HighlightKey } from './searchKeys';
import { TilePrices } from './tilePriceText';
import { useMenuSearch } from './useMenuSearch';
import '../../styles/menu.css';

const HIGHLIGHT_KEYS = new Set<string>(['ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft']);

const VIEWS: ReadonlyArray<{ view: MenuView; label: string; title: string }> = [
  { view: 'photos', label: 'Photos', title: 'Big tiles with dish photos' },
  { view: 'list', label: 'List', title: 'Compact tiles: more dishes on screen' },
];

export function MenuPanel(props: MenuPanelProps) {
  const { index, outletId } = useOutletData((state) => state);
  if (!index) return <div className="menu-panel" role="status" aria-label="Loading the menu" />;
  return <LoadedMenuPanel {...props} index={index} outletId={outletId} />;
}

function LoadedMenuPanel({
  index,
  outletId,
  context,
  onPick,
  gridViewport,
}: MenuPanelProps & { index: MenuIndex; outletId: string | null }) {
  const field = useRef<HTMLInputElement>(null);
  const columns = useRef(1);
  const search = useMenuSearch(index);
  const [chosenCategory, setCategory] = useState<string | null>(null);
  const [view, setView] = useState<MenuView>(() => storedMenuView() ?? defaultMenuView(index));
  // A category that left the menu falls back to "All items".
  const categoryId = chosenCategory !== null && index.itemsByCategory.has(chosenCategory) ? chosenCategory : null;

  const prices = useMemo(() => new TilePrices(context), [context]);
  const categoryColours = useMemo(
    () => new Map(index.categories.map((category) => [category.id, category.color ?? ''])),
    [index],
  );
  const dishes = useMemo(
    () => (search.searching ? search.shown.results.map((match) => match.item) : browseMenu(index, categoryId)),
    [search.searching, search.shown.results, index, categoryId],
  );

  const gridId = useId();
  const highlighted = search.searching ? dishes[search.shown.highlight] : undefined;

  const pick = (dish: OutletMenuItem, quantity: number, fromSearch: boolean) => {
    if (fromSearch) search.clearAfterPick();
    const warning = outOfStockWarning(dish);
    if (warning) showToast({ level: 'warning', title: warning });
    else onPick(dish, quantity);
  };

  // A tap on a search result takes the typed quantity as Enter would. The
  // tiles are handed one unchanging function, so that typing redraws none of them.
  const tap = useRef<(dish: OutletMenuItem) => void>(() => {});
  tap.current = (dish) => pick(dish, search.searching ? splitQuantity(search.input).quantity : 1, search.searching);
  const onTap = useCallback((dish: OutletMenuItem) => tap.current(dish), []);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      markDishEntered(event.timeStamp);
      event.preventDefault();
      const action = enterAction(index, search.input, search.shown);
      if (action.kind === 'pick') pick(action.item, action.quantity, true);
      else if (action.kind === 'noMatch') showToast({ level: 'warning', title: action.message });
    } else if (event.key === 'Escape') {
      if (search.input === '') return; // the screen's own Escape
      event.preventDefault();
      event.stopPropagation();
      search.clear();
    } else if (HIGHLIGHT_KEYS.has(event.key) && search.searching) {
      const input = event.currentTarget;
      const next = moveHighlight(search.shown.highlight, event.key as HighlightKey, {
        columns: columns.current,
        count: search.shown.results.length,
        cursorAtEnd: input.selectionStart === input.value.length && input.selectionEnd === input.value.length,
      });
      if (next === null) return;
      event.preventDefault();
      search.setHighlight(next);
    }
  };

  useShortcuts({
    [SHORTCUTS.search]: () => {
      field.current?.focus();
      field.current?.select();
    },
  });

  const { clear } = search;
  const chooseCategory = useCallback(
    (id: string | null) => {
      clear();
      setCategory(id);
    },
    [clear],
  );
  const chooseView = (next: MenuView) => {
    setView(next);
    storeMenuView(next);
  };
  const onColumns = useCallback((count: number) => {
    columns.current = count;
  }, []);

  const refresh = useBusyAction(async () => {
    if (!outletId) return;
    try {
      await refreshOutletData(outletId);
      showToast({ level: 'success', title: 'Menu refreshed' });
    } catch (error) {
      showError(error);
    }
  });

  let body;
  if (dishes.length > 0) {
    body = (
      <DishGrid
        id={gridId}
        dishes={dishes}
        view={view}
        prices={prices}
        categoryColours={categoryColours}
        highlight={search.searching ? search.shown.highlight : null}
        onTap={onTap}
        onColumns={onColumns}
        viewport={gridViewport}
      />
    );
  } else if (search.searching) {
    body = (
      <MenuEmptyState
        title="No matching item"
        text="Check the spelling or type the shortcode."
        action={
          <button type="button" className="button button--quiet" onClick={search.clear}>
            Clear search
          </button>
        }
      />
    );
  } else {
    body = (
      <MenuEmptyState
        title="No dishes here yet"
        text="Dishes are added in Admin → Menu. Then press Refresh menu and they show here."
        action={
          <button type="button" className="button" disabled={refresh.busy} aria-busy={refresh.busy} onClick={() => void refresh.run()}>
            Refresh menu
          </button>
        }
      />
    );
  }

  return (
    <section className="menu-panel" aria-label="Menu">
      <CategoryColumn index={index} current={search.typing ? undefined : categoryId} onChoose={chooseCategory} />
      <div className="menu-panel__main">
        <div className="menu-panel__bar">
          <MenuSearchField
            ref={field}
            value={search.input}
            onType={search.type}
            onClear={search.clear}
            onKeyDown={onKeyDown}
            gridId={dishes.length > 0 ? gridId : null}
            expanded={search.searching && dishes.length > 0}
            activeTileId={highlighted ? dishTileId(gridId, highlighted.id) : null}
          />
          <div className="segmented menu-panel__views" role="group" aria-label="Menu view" data-guide="menu-view">
            {VIEWS.map((option) => (
              <button
                key={option.view}
                type="button"
                className="segmented__option"
                title={option.title}
                aria-pressed={view === option.view}
                onClick={() => chooseView(option.view)}
              >
                {option.label}
              </button>
            ))}
          </div>
        </div>
        {body}
      </div>
    </section>
  );
}
