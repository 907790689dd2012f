// The counter's toasts: short messages at the top of the screen that go away
// by themselves. Kept outside React so that any module can raise one.
import { create } from 'zustand';

export type ToastLevel = 'info' | 'success' | 'warning' | 'error';

export interface ToastInput {
  level: ToastLevel;
  title: string;
  body?: string;
  // How long the toast stays; 3.5 s unless the caller needs longer.
  durationMs?: number;
}

export interface Toast extends ToastInput {
  id: number;
}

export const DEFAULT_TOAST_MS = 3500;
export const MAX_VISIBLE_TOASTS = 4;

interface ToastState {
  toasts: Toast[];
}

export const useToastStore = create<ToastState>(() => ({ toasts: [] }));

let nextToastId = 1;
const dismissTimers = new Map<number, ReturnType<typeof setTimeout>>();

export function dismissToast(id: number): void {
  const timer = dismissTimers.get(id);
  if (timer !== undefined) clearTimeout(timer);
  dismissTimers.delete(id);
  useToastStore.setState((state) => ({ toasts: state.toasts.filter((toast) => toast.id !== id) }));
}

function startDismissTimer(id: number, durationMs: number | undefined): void {
  const running = dismissTimers.get(id);
  if (running !== undefined) clearTimeout(running);
  dismissTimers.set(
    id,
    setTimeout(() => dismissToast(id), durationMs ?? DEFAULT_TOAST_MS),
  );
}

// The same message again while it is still shown only keeps it up longer;
// a fifth toast pushes the oldest one out rather than piling up over the screen.
export function showToast(input: ToastInput): number {
  const same = useToastStore
    .getState()
    .toasts.find((shown) => shown.title === input.title && (shown.body ?? '') === (input.body ?? ''));
  if (same) {
    startDismissTimer(same.id, input.durationMs);
    return same.id;
  }
  const toast: Toast = { ...input, id: nextToastId++ };
  const current = useToastStore.getState().toasts;
  const overflow = current.slice(0, Math.max(0, current.length - MAX_VISIBLE_TOASTS + 1));
  for (const old of overflow) dismissToast(old.id);
  useToastStore.setState((state) => ({ toasts: [...state.toasts, toast] }));
  startDismissTimer(toast.id, input.durationMs);
  return toast.id;
}

export function clearToasts(): void {
  for (const toast of useToastStore.getState().toasts) dismissToast(toast.id);
}
