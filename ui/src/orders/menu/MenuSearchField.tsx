// The search field that doubles as the quick-entry line ("101*2"). To
// assistive technology a combobox steering the dish grid: the highlighted
// tile, the one Enter picks, is its active descendant.
import { Search, X } from 'lucide-react';
import { forwardRef, type KeyboardEvent } from 'react';
import { SHORTCUTS } from '../../components/constants';

export interface MenuSearchFieldProps {
  value: string;
  onType(value: string): void;
  onClear(): void;
  onKeyDown(event: KeyboardEvent<HTMLInputElement>): void;
  // The dish grid's id while it is on screen.
  gridId: string | null;
  // The grid shows search results.
  expanded: boolean;
  // The highlighted tile's id while searching.
  activeTileId: string | null;
}

export const MenuSearchField = forwardRef<HTMLInputElement, MenuSearchFieldProps>(function MenuSearchField(
  { value, onType, onClear, onKeyDown, gridId, expanded, activeTileId },
  ref,
) {
  return (
    <div className="menu-search">
      <Search className="menu-search__icon" size={18} aria-hidden />
      <input
        ref={ref}
        type="search"
        role="combobox"
        aria-autocomplete="list"
        aria-haspopup="grid"
        aria-expanded={expanded}
        aria-controls={gridId ?? undefined}
        aria-activedescendant={activeTileId ?? undefined}
        className="menu-search__input"
        placeholder="Shortcode or name, e.g. 101*2"
        aria-label="Shortcode or item name"
        autoComplete="off"
        spellCheck={false}
        value={value}
        onChange={(event) => onType(event.target.value)}
        onKeyDown={onKeyDown}
      />
      {value !== '' ? (
        <button type="button" className="menu-search__clear" aria-label="Clear search" title="Clear search" onClick={onClear}>
          <X size={16} aria-hidden />
        </button>
      ) : (
        <kbd className="menu-search__key">{SHORTCUTS.search}</kbd>
      )}
    </div>
  );
});
