// The layers over the page (dialogs, pop-overs, menus, a running guide), in
// the order they opened. The layer on top owns the keyboard: the PIN pad,
// the shortcut binder and guides act on a key only while their own layer
// (or the page itself, when no layer is open) is the top one.
import { createContext, useCallback, useContext, useEffect, useRef, useState } from 'react';
import { create } from 'zustand';

// The layer a component is drawn in; null is the page itself.
export type LayerId = number | null;

interface OpenLayer {
  id: number;
  parent: LayerId;
}

export const useLayerStack = create<{ open: OpenLayer[] }>(() => ({ open: [] }));

export const LayerContext = createContext<LayerId>(null);

let nextLayerId = 1;

// A layer opened from within another one is above it, even though React
// registers the inner one first.
function topLayer(open: readonly OpenLayer[]): LayerId {
  const innermost = open.filter((layer) => !open.some((other) => other.parent === layer.id));
  return innermost.at(-1)?.id ?? null;
}

export function isTopLayer(id: LayerId): boolean {
  return topLayer(useLayerStack.getState().open) === id;
}

export function isAnyLayerOpen(): boolean {
  return useLayerStack.getState().open.length > 0;
}

// Opens a layer for as long as the calling component is drawn; give its
// children the id through LayerContext.
export function useLayer(): number {
  const parent = useContext(LayerContext);
  const [id] = useState(() => nextLayerId++);
  useEffect(() => {
    useLayerStack.setState((state) => ({ open: [...state.open, { id, parent }] }));
    return () => useLayerStack.setState((state) => ({ open: state.open.filter((layer) => layer.id !== id) }));
  }, [id, parent]);
  return id;
}

// Whether keys typed now belong to the caller's layer (a stable function,
// for keyboard listeners).
export function useOwnsKeys(): () => boolean {
  const layer = useRef(useContext(LayerContext));
  return useCallback(() => isTopLayer(layer.current), []);
}
