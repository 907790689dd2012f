// The search field that doubles as the quick-entry line ("101*2").
import { Search, X } from 'lucide-react';
import { forwardRef, type KeyboardEvent } from 'react';
import { SHORTCUTS } from '../../components/constants';

export interface MenuSearchFieldProps {
  value: string;
  onType(value: string): void;
  onClear(): void;
  onKeyDown(event: KeyboardEvent<HTMLInputElement>): void;
}

export const MenuSearchField = forwardRef<HTMLInputElement, MenuSearchFieldProps>(function MenuSearchField(
  { value, onType, onClear, onKeyDown },
  ref,
) {
  return (
    <div className="menu-search">
      <Search className="menu-search__icon" size={18} aria-hidden />
      <input
        ref={ref}
        type="search"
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
