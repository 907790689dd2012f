// The menu's categories: "All items", then each category with its colour and count.
import { memo } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';

export interface CategoryColumnProps {
  index: MenuIndex;
  // null: "All items"; undefined: none is current (a search is running).
  current: string | null | undefined;
  onChoose(categoryId: string | null): void;
}

interface CategoryEntryProps {
  id: string | null;
  name: string;
  count: number;
  colour?: string | null;
  pressed: boolean;
  onChoose(categoryId: string | null): void;
}

// One entry, drawn again only when it becomes or stops being the current one.
const CategoryEntry = memo(function CategoryEntry({ id, name, count, colour, pressed, onChoose }: CategoryEntryProps) {
  return (
    <li>
      <button type="button" className="menu-category" aria-pressed={pressed} onClick={() => onChoose(id)}>
        {id !== null && <span className="menu-category__dot" style={{ background: colour || undefined }} aria-hidden />}
        <span className="menu-category__name">{name}</span>
        <span className="menu-category__count">{count}</span>
      </button>
    </li>
  );
});

export function CategoryColumn({ index, current, onChoose }: CategoryColumnProps) {
  return (
    <nav className="menu-categories" aria-label="Categories">
      <ul>
        <CategoryEntry id={null} name="All items" count={index.activeItems.length} pressed={current === null} onChoose={onChoose} />
        {index.categories.map((category) => (
          <CategoryEntry
            key={category.id}
            id={category.id}
            name={category.name}
            count={index.itemsByCategory.get(category.id)?.length ?? 0}
            colour={category.color}
            pressed={current === category.id}
            onChoose={onChoose}
          />
        ))}
      </ul>
    </nav>
  );
}
