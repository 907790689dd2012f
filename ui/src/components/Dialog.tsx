// The frame every dialog of the counter shares, on Radix UI's dialog: a
// dimmed backdrop, a titled card, the focus held inside and given back to
// where it was, the page behind inert, and Escape closing the top layer only.
import * as RadixDialog from '@radix-ui/react-dialog';
import { X } from 'lucide-react';
import { useRef, type ReactNode } from 'react';
import { LayerContext, useLayer } from './layers';
import { ToastEcho } from './ToastEcho';
import '../styles/components.css';

export interface DialogProps {
  title: ReactNode;
  description?: ReactNode;
  onClose: () => void;
  children?: ReactNode;
  footer?: ReactNode;
  // Escape and the close button do nothing while an action runs.
  closeDisabled?: boolean;
  className?: string;
}

// Where the focus goes back to: the element that had it before the dialog
// opened or, when that was in a pop-over or menu that closes to make way
// for the dialog, the button that opened that one.
function focusReturnTarget(): HTMLElement | null {
  const active = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  const layer = active?.closest('[role="dialog"][id], [role="menu"][id]');
  const opener = layer
    ? [...document.querySelectorAll<HTMLElement>('[aria-controls]')].find((element) => element.getAttribute('aria-controls') === layer.id)
    : undefined;
  return opener ?? active;
}

export function Dialog(props: DialogProps) {
  const focusBefore = useRef<HTMLElement | null>(null);
  focusBefore.current ??= focusReturnTarget();
  return (
    <RadixDialog.Root open onOpenChange={(open) => !open && !props.closeDisabled && props.onClose()}>
      <RadixDialog.Portal>
        <RadixDialog.Overlay className="dialog-backdrop" />
        <DialogCard {...props} focusBefore={focusBefore} />
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

function DialogCard({
  title,
  description,
  onClose,
  children,
  footer,
  closeDisabled = false,
  className,
  focusBefore,
}: DialogProps & { focusBefore: { current: HTMLElement | null } }) {
  const layer = useLayer();
  const card = useRef<HTMLDivElement>(null);
  return (
    <RadixDialog.Content
      ref={card}
      className={`dialog${className ? ` ${className}` : ''}`}
      {...(description ? {} : { 'aria-describedby': undefined })}
      // The card itself takes the focus: typed digits and Enter then belong to
      // the dialog, not to a button that happens to come first.
      onOpenAutoFocus={(event) => {
        event.preventDefault();
        card.current?.focus();
      }}
      onCloseAutoFocus={(event) => {
        event.preventDefault();
        if (focusBefore.current?.isConnected) focusBefore.current.focus();
      }}
      // A tap beside a dialog is too easy on a counter's touch screen to count as "close".
      onPointerDownOutside={(event) => event.preventDefault()}
      onInteractOutside={(event) => event.preventDefault()}
      onEscapeKeyDown={(event) => closeDisabled && event.preventDefault()}
      tabIndex={-1}
    >
      <LayerContext.Provider value={layer}>
        <header className="dialog__header">
          <RadixDialog.Title className="dialog__title">{title}</RadixDialog.Title>
          <button type="button" className="dialog__close" aria-label="Close" disabled={closeDisabled} onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </header>
        {description ? (
          <RadixDialog.Description asChild>
            <div className="dialog__description">{description}</div>
          </RadixDialog.Description>
        ) : null}
        {children && <div className="dialog__body">{children}</div>}
        {footer && <footer className="dialog__footer">{footer}</footer>}
        <ToastEcho />
      </LayerContext.Provider>
    </RadixDialog.Content>
  );
}
