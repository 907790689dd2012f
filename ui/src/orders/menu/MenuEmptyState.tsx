// What the grid shows when it has no dish to show.
import type { ReactNode } from 'react';

export function MenuEmptyState({ title, text, action }: { title: string; text: string; action: ReactNode }) {
  return (
    <div className="menu-empty">
      <p className="menu-empty__title">{title}</p>
      <p className="menu-empty__text">{text}</p>
      {action}
    </div>
  );
}
