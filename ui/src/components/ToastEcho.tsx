// An open dialog makes the rest of the page hidden from screen readers, the
// toasts' row included; the dialog repeats the toasts raised while it is open
// so that they are still heard.
import { useRef } from 'react';
import { useToastStore } from './toasts';

export function ToastEcho() {
  const toasts = useToastStore((state) => state.toasts);
  // Toasts already shown when the dialog opened were announced outside it.
  const firstNewId = useRef<number | null>(null);
  firstNewId.current ??= Math.max(0, ...toasts.map((toast) => toast.id)) + 1;
  const fresh = toasts.filter((toast) => toast.id >= firstNewId.current!);
  const text = (level: 'error' | 'other') =>
    fresh
      .filter((toast) => (toast.level === 'error') === (level === 'error'))
      .map((toast) => (toast.body ? `${toast.title}. ${toast.body}` : toast.title))
      .join(' ');
  return (
    // Live regions without a role: the dialog's own alert and status lines stay the only ones.
    <div className="visually-hidden" data-toast-echo="">
      <div aria-live="assertive">{text('error')}</div>
      <div aria-live="polite">{text('other')}</div>
    </div>
  );
}
