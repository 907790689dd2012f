// Which dialogs are open, in the order they opened: Escape closes only the
// top one, and screens ask whether any dialog is open before acting on
// their shortcuts.
import { create } from 'zustand';

interface OpenDialog {
  id: number;
  element: Element | null;
}

interface DialogStackState {
  open: OpenDialog[];
}

export const useDialogStack = create<DialogStackState>(() => ({ open: [] }));

let nextDialogId = 1;

export function pushDialog(element: Element | null): number {
  const id = nextDialogId++;
  useDialogStack.setState((state) => ({ open: [...state.open, { id, element }] }));
  return id;
}

export function popDialog(id: number): void {
  useDialogStack.setState((state) => ({ open: state.open.filter((dialog) => dialog.id !== id) }));
}

// A dialog drawn inside another opens after it, even though React mounts
// the inner one first: a dialog that holds another is never the top.
export function isTopDialog(id: number): boolean {
  const { open } = useDialogStack.getState();
  const innermost = open.filter(
    (dialog) => !open.some((other) => other !== dialog && other.element && dialog.element?.contains(other.element)),
  );
  return innermost.at(-1)?.id === id;
}

export function isAnyDialogOpen(): boolean {
  return useDialogStack.getState().open.length > 0;
}
