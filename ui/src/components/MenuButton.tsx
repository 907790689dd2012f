// A top-bar button with a pop-over under it; a click outside or Escape
// closes it.
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import '../styles/components.css';

export interface MenuButtonProps {
  label: ReactNode;
  // The button's accessible name when its label is an icon.
  accessibleName?: string;
  title?: string;
  popoverTitle?: string;
  className?: string;
  // Drawn while open; `close` shuts the pop-over after a choice.
  children: (close: () => void) => ReactNode;
}

export function MenuButton({ label, accessibleName, title, popoverTitle, className, children }: MenuButtonProps) {
  const [open, setOpen] = useState(false);
  const frame = useRef<HTMLDivElement>(null);
  const popoverId = useId();

  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent | MouseEvent) => {
      if (!frame.current?.contains(event.target as Node)) setOpen(false);
    };
    // Ahead of the screen's own keys, so that Escape closes the pop-over only.
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      setOpen(false);
    };
    document.addEventListener('mousedown', onPointerDown);
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      document.removeEventListener('mousedown', onPointerDown);
      window.removeEventListener('keydown', onKeyDown, true);
    };
  }, [open]);

  return (
    <div ref={frame} className={`menu-button${className ? ` ${className}` : ''}`}>
      <button
        type="button"
        className="top-bar__button"
        aria-label={accessibleName}
        title={title ?? accessibleName}
        aria-expanded={open}
        aria-controls={open ? popoverId : undefined}
        onClick={() => setOpen((value) => !value)}
      >
        {label}
      </button>
      {open && (
        <div id={popoverId} className="popover" role="region" aria-label={popoverTitle ?? accessibleName}>
          {popoverTitle && <h3 className="popover__title">{popoverTitle}</h3>}
          {children(() => setOpen(false))}
        </div>
      )}
    </div>
  );
}
