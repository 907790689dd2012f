// A tile's presses: a tap opens, a right-click or a finger held 500 ms asks
// for the actions. A mouse never holds, and the click that ends a fired hold
// is not also a tap.
import { useEffect, useRef, type MouseEvent, type PointerEvent } from 'react';

export const HOLD_MS = 500;

export interface TilePressHandlers {
  onClick(event: MouseEvent): void;
  onContextMenu(event: MouseEvent): void;
  onPointerDown(event: PointerEvent): void;
  onPointerUp(): void;
  onPointerLeave(): void;
  onPointerCancel(): void;
}

export function useTilePress(onTap: () => void, onActions: () => void): TilePressHandlers {
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const held = useRef(false);
  const latest = useRef({ onTap, onActions });
  latest.current = { onTap, onActions };

  const cancelHold = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };
  useEffect(() => cancelHold, []);

  return {
    onClick: (event) => {
      if (held.current) {
        held.current = false;
        event.preventDefault();
        return;
      }
      latest.current.onTap();
    },
    onContextMenu: (event) => {
      event.preventDefault();
      cancelHold();
      latest.current.onActions();
    },
    onPointerDown: (event) => {
      held.current = false;
      if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
      cancelHold();
      timer.current = setTimeout(() => {
        timer.current = undefined;
        held.current = true;
        latest.current.onActions();
      }, HOLD_MS);
    },
    onPointerUp: cancelHold,
    onPointerLeave: cancelHold,
    onPointerCancel: cancelHold,
  };
}
