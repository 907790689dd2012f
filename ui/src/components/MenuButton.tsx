// A top-bar button with a pop-over under it, on Radix UI's pop-over: a tap
// outside or Escape closes it (the top layer only) and the focus returns to
// the button.
import * as Popover from '@radix-ui/react-popover';
import { useState, type ReactNode } from 'react';
import { LayerContext, useLayer } from './layers';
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
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          className={`top-bar__button${className ? ` ${className}` : ''}`}
          aria-label={accessibleName}
          title={title ?? accessibleName}
        >
          {label}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <PopoverCard name={popoverTitle ?? accessibleName} title={popoverTitle}>
          {children(() => setOpen(false))}
        </PopoverCard>
      </Popover.Portal>
    </Popover.Root>
  );
}

function PopoverCard({ name, title, children }: { name?: string; title?: string; children: ReactNode }) {
  const layer = useLayer();
  return (
    <Popover.Content className="popover" role="dialog" aria-label={name} align="end" sideOffset={8} collisionPadding={8}>
      <LayerContext.Provider value={layer}>
        {title && <h3 className="popover__title">{title}</h3>}
        {children}
      </LayerContext.Provider>
    </Popover.Content>
  );
}
