// A top-bar menu on Radix UI's drop-down menu: arrow keys move between the
// choices, Enter or a tap picks one, Escape closes (the top layer only) and
// gives the focus back to the button.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import type { ReactNode } from 'react';
import { LayerContext, useLayer } from './layers';
import '../styles/components.css';

export interface MenuProps {
  label: ReactNode;
  accessibleName: string;
  className?: string;
  // A line above the choices (the user's role).
  heading?: ReactNode;
  children: ReactNode;
}

export function Menu({ label, accessibleName, className, heading, children }: MenuProps) {
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger asChild>
        <button
          type="button"
          className={`top-bar__button${className ? ` ${className}` : ''}`}
          aria-label={accessibleName}
          title={accessibleName}
        >
          {label}
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <MenuCard accessibleName={accessibleName} heading={heading}>
          {children}
        </MenuCard>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

function MenuCard({ accessibleName, heading, children }: { accessibleName: string; heading?: ReactNode; children: ReactNode }) {
  const layer = useLayer();
  return (
    <DropdownMenu.Content className="popover" aria-label={accessibleName} align="end" sideOffset={8} collisionPadding={8}>
      <LayerContext.Provider value={layer}>
        {heading && <DropdownMenu.Label className="popover__heading">{heading}</DropdownMenu.Label>}
        {children}
      </LayerContext.Provider>
    </DropdownMenu.Content>
  );
}

export function MenuItem({ icon, children, onSelect }: { icon?: ReactNode; children: ReactNode; onSelect: () => void }) {
  return (
    <DropdownMenu.Item className="menu-item" onSelect={onSelect}>
      {icon}
      {children}
    </DropdownMenu.Item>
  );
}

export function MenuSeparator() {
  return <DropdownMenu.Separator className="menu-separator" />;
}
