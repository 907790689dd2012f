// A screen that lists the outlet's records (running orders, today's bills):
// its title and the line that counts what is shown, then its tools and list.
import type { ReactNode } from 'react';
import '../styles/components.css';

interface ListScreenProps {
  id: string; // the title's id is `${id}-title`
  title: string;
  summary: string | null; // null while the list has not loaded
  children: ReactNode;
}

export function ListScreen({ id, title, summary, children }: ListScreenProps) {
  return (
    <section className="list-screen" aria-labelledby={`${id}-title`}>
      <header className="list-screen__header">
        <h1 id={`${id}-title`} className="list-screen__title">
          {title}
        </h1>
        {summary !== null && <p className="list-screen__summary">{summary}</p>}
      </header>
      {children}
    </section>
  );
}
