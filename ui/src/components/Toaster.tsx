import { X } from 'lucide-react';
import { dismissToast, useToastStore } from './toasts';
import '../styles/components.css';

// Top centre, newest last; errors are announced at once, the rest politely.
export function Toaster() {
  const toasts = useToastStore((state) => state.toasts);
  return (
    <div className="toaster" aria-live="polite">
      {toasts.map((toast) => (
        <div
          key={toast.id}
          className={`toast toast--${toast.level}`}
          role={toast.level === 'error' ? 'alert' : 'status'}
        >
          <div className="toast__text">
            <p className="toast__title">{toast.title}</p>
            {toast.body && <p className="toast__body">{toast.body}</p>}
          </div>
          <button type="button" className="toast__close" aria-label="Close" onClick={() => dismissToast(toast.id)}>
            <X size={16} aria-hidden />
          </button>
        </div>
      ))}
    </div>
  );
}
