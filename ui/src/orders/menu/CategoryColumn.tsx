// The menu's categories: "All items", then each category with its colour and count.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';

export interface CategoryColumnProps {
  index: MenuIndex;
  // null: "All items"; undefined: none is current (a search is running).
  current: string | null | undefined;
  onChoose(categoryId: string | null): void;
}

export function CategoryColumn({ index, current, onChoose }: CategoryColumnProps) {
  const entry = (id: string | null, name: string, count: number, colour?: string | null) => (
    <li key={id ?? ''}>
      <button type="button" className="menu-category" aria-pressed={current === id} onClick={() => onChoose(id)}>
        {id !== null && <span className="menu-category__dot" style={{ background: colour || undefined }} aria-hidden />}
        <span className="menu-category__name">{name}</span>
        <span className="menu-category__count">{count}</span>
      </button>
    </li>
  );
  return (
    <nav className="menu-categories" aria-label="Categories">
      <ul>
        {entry(null, 'All items', index.activeItems.length)}
        {index.categories.map((category) =>
          entry(category.id, category.name, index.itemsByCategory.get(category.id)?.length ?? 0, category.color),
        )}
      </ul>
    </nav>
  );
}
