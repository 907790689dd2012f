import type { ReactNode } from 'react';
import { Dialog } from './Dialog';
import { DialogActions } from './DialogActions';
import { useBusyAction } from './useBusyAction';

export interface ConfirmDialogProps {
  title: string;
  message?: ReactNode;
  confirmLabel: string;
  cancelLabel?: string;
  // A red confirm button for actions that cannot be undone.
  danger?: boolean;
  confirmDisabled?: boolean;
  onConfirm: () => void | Promise<void>;
  onCancel: () => void;
  // A form under the question, told when the confirmed action runs.
  children?: (busy: boolean) => ReactNode;
}

export function ConfirmDialog({
  title,
  message,
  confirmLabel,
  cancelLabel = 'Cancel',
  danger = false,
  confirmDisabled = false,
  onConfirm,
  onCancel,
  children,
}: ConfirmDialogProps) {
  const { busy, run } = useBusyAction(onConfirm);
  return (
    <Dialog
      title={title}
      description={message}
      onClose={onCancel}
      closeDisabled={busy}
      footer={
        <DialogActions
          confirmLabel={confirmLabel}
          cancelLabel={cancelLabel}
          danger={danger}
          busy={busy}
          confirmDisabled={confirmDisabled}
          onConfirm={() => void run()}
          onCancel={onCancel}
        />
      }
    >
      {children?.(busy)}
    </Dialog>
  );
}
