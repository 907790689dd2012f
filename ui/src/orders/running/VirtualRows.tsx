// A list that draws only the rows in view (and a few either side), so that
// hundreds of orders scroll as smoothly as ten. Every row has the same height.
import { useEffect, useRef, useState, type ReactNode } from 'react';

export interface VirtualRowsProps<T> {
  items: readonly T[];
  rowHeight: number;
  gap: number;
  label: string;
  keyOf(item: T): string;
  renderRow(item: T): ReactNode;
}

// Rows drawn beyond each edge of the view, so a quick flick shows no gap.
const OVERSCAN_ROWS = 4;
// Until the list has been laid out (and where nothing is, as in tests), it
// draws as many rows as a tall counter screen shows.
const UNMEASURED_VIEW_PX = 900;

export function visibleRange(count: number, pitch: number, scrollTop: number, viewHeight: number) {
  const height = viewHeight > 0 ? viewHeight : UNMEASURED_VIEW_PX;
  const first = Math.max(0, Math.floor(scrollTop / pitch) - OVERSCAN_ROWS);
  const last = Math.min(count, Math.ceil((scrollTop + height) / pitch) + OVERSCAN_ROWS);
  return { first, last: Math.max(first, last) };
}

export function VirtualRows<T>({ items, rowHeight, gap, label, keyOf, renderRow }: VirtualRowsProps<T>) {
  const viewport = useRef<HTMLDivElement>(null);
  const [view, setView] = useState({ scrollTop: 0, height: 0 });
  const pitch = rowHeight + gap;

  useEffect(() => {
    const element = viewport.current;
    if (!element) return;
    const measure = () => setView({ scrollTop: element.scrollTop, height: element.clientHeight });
    measure();
    element.addEventListener('scroll', measure, { passive: true });
    const resizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    resizes?.observe(element);
    window.addEventListener('resize', measure);
    return () => {
      element.removeEventListener('scroll', measure);
      resizes?.disconnect();
      window.removeEventListener('resize', measure);
    };
  }, []);

  const { first, last } = visibleRange(items.length, pitch, view.scrollTop, view.height);
  return (
    <div ref={viewport} className="virtual-rows">
      <div role="list" aria-label={label} className="virtual-rows__track" style={{ height: Math.max(0, items.length * pitch - gap) }}>
        {items.slice(first, last).map((item, offset) => (
          <div
            key={keyOf(item)}
            role="listitem"
            aria-posinset={first + offset + 1}
            aria-setsize={items.length}
            className="virtual-rows__row"
            style={{ top: (first + offset) * pitch, height: rowHeight }}
          >
            {renderRow(item)}
          </div>
        ))}
      </div>
    </div>
  );
}
