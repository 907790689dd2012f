// The order panel's open dialog, if any.
import { useEffect } from 'react';
import { showToast } from '../../../components/toasts';
import { CancelItemDialog } from './CancelItemDialog';
import { CancelOrderDialog } from './CancelOrderDialog';
import { CustomerDialog } from './CustomerDialog';
import { DiscountDialog } from './DiscountDialog';
import { EditItemDialog } from './EditItemDialog';
import type { EditorDialogsProps } from './editorDialogTypes';
import { EMPTY_CART_TEXT, NoChargeDialog } from './NoChargeDialog';
import type { Can } from './orderApprovals';
import { VoidBillDialog } from './VoidBillDialog';
import './editorDialogs.css';

// Without the session's word the service decides: it asks for the approval
// when the user may not act alone.
const trustTheService: Can = () => true;

// A dialog whose item, bill or order is gone (the order changed meanwhile)
// closes, so the screen's keys work again; `info` says why, when there is a why.
function CloseAtOnce({ onClose, info }: { onClose(): void; info?: string }) {
  useEffect(() => {
    if (info) showToast({ level: 'info', title: info });
    onClose();
  }, [onClose, info]);
  return null;
}

export function EditorDialogs(props: EditorDialogsProps) {
  const { dialog, order, openDialog } = props;
  if (!dialog) return null;
  const close = () => openDialog(null);
  const can = props.can ?? trustTheService;

  switch (dialog.kind) {
    case 'customer':
      return <CustomerDialog {...props} onClose={close} />;
    case 'discount':
      return (
        <DiscountDialog
          {...props}
          maxDiscountPct={props.maxDiscountPct ?? props.outlet.maxDiscountPct ?? null}
          onClose={close}
        />
      );
    case 'noCharge':
      if (props.draft.lines.length === 0) return <CloseAtOnce onClose={close} info={EMPTY_CART_TEXT} />;
      return (
        <NoChargeDialog
          draftKey={props.draftKey}
          lines={props.draft.lines}
          selectedLineKey={props.selectedLineKey}
          index={props.index}
          onClose={close}
        />
      );
    case 'editItem':
    case 'cancelItem': {
      const item = order?.items?.find((candidate) => candidate.id === dialog.itemId);
      if (!order || !item) return <CloseAtOnce onClose={close} />;
      if (dialog.kind === 'editItem') {
        return <EditItemDialog key={item.id} {...props} order={order} item={item} />;
      }
      return <CancelItemDialog key={item.id} {...props} order={order} item={item} can={can} onClose={close} />;
    }
    case 'cancelOrder':
      if (!order) return <CloseAtOnce onClose={close} />;
      return <CancelOrderDialog {...props} order={order} can={can} onClose={close} />;
    case 'voidBill': {
      const invoice = order?.invoices?.find((candidate) => candidate.id === dialog.invoiceId);
      if (!order || !invoice) return <CloseAtOnce onClose={close} />;
      return <VoidBillDialog key={invoice.id} {...props} order={order} invoice={invoice} can={can} onClose={close} />;
    }
  }
}
