// The frame every dialog of the counter shares: a dimmed backdrop, a titled
// card, Escape to close (the top dialog only) and the focus given back to
// where it was.
import { X } from 'lucide-react';
import { useEffect, useId, useRef, type ReactNode } from 'react';
import { isTopDialog, popDialog, pushDialog } from './dialogStack';
import '../styles/components.css';

export interface DialogProps {
  title: string;
  description?: ReactNode;
  onClose: () => void;
  children?: ReactNode;
  footer?: ReactNode;
  // Escape and the close button do nothing while an action runs.
  closeDisabled?: boolean;
  className?: string;
}

export function Dialog({ title, description, onClose, children, footer, closeDisabled = false, className }: DialogProps) {
  const titleId = useId();
  const descriptionId = useId();
  const card = useRef<HTMLDivElement>(null);
  const latestClose = useRef({ onClose, closeDisabled });
  latestClose.current = { onClose, closeDisabled };

  useEffect(() => {
    const id = pushDialog(card.current);
    const previousFocus = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    card.current?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || !isTopDialog(id)) return;
      event.preventDefault();
      if (!latestClose.current.closeDisabled) latestClose.current.onClose();
    };
    // Ahead of the screen's own keys, so that Escape closes the dialog only.
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      popDialog(id);
      previousFocus?.focus();
    };
  }, []);

  return (
    <div className="dialog-backdrop">
      <div
        ref={card}
        className={`dialog${className ? ` ${className}` : ''}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={description ? descriptionId : undefined}
        tabIndex={-1}
      >
        <header className="dialog__header">
          <h2 id={titleId} className="dialog__title">
            {title}
          </h2>
          <button type="button" className="dialog__close" aria-label="Close" disabled={closeDisabled} onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </header>
        {description && (
          <div id={descriptionId} className="dialog__description">
            {description}
          </div>
        )}
        {children && <div className="dialog__body">{children}</div>}
        {footer && <footer className="dialog__footer">{footer}</footer>}
      </div>
    </div>
  );
}
