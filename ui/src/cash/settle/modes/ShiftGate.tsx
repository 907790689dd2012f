// Cash waits for an open cashier shift when the outlet asks for one.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { cloudApi } from '../../../cloud/cloudApi';
import { showError } from '../../../cloud/errors';
import { billingKeys } from '../../../cloud/queries/billingQueries';
import { showToast } from '../../../components/toasts';
import { MoneyField } from './PanelFields';
import { moneyOf } from './moneyText';

export function ShiftGate({ canOpen }: { canOpen: boolean }) {
  const queryClient = useQueryClient();
  const [float, setFloat] = useState('');
  const open = useMutation({
    mutationFn: () => cloudApi.billing.openShift(moneyOf(float) ?? 0),
    onSuccess: (shift) => {
      queryClient.setQueryData(billingKeys.currentShift(), { shift });
      void queryClient.invalidateQueries({ queryKey: billingKeys.currentShift() });
      showToast({ level: 'success', title: 'Shift opened. Now take the cash.' });
    },
    onError: (error) => showError(error),
  });
  if (!canOpen) {
    return (
      <p className="settle-notice" role="alert">
        Cash needs an open cashier shift, and you are not allowed to open one. Ask a manager, or take UPI or card.
      </p>
    );
  }
  return (
    <div className="settle-mode">
      <h3 className="settle-mode__title">Open your shift to take cash</h3>
      <p className="settle-mode__text">How much cash is in the drawer now? Type 0 if it is empty. You do this once a day.</p>
      <MoneyField label="Cash in the drawer" value={float} onChange={setFloat} onEnter={() => open.mutate()} />
      <button
        type="button"
        className="button button--primary button--wide"
        disabled={open.isPending}
        aria-busy={open.isPending}
        onClick={() => open.mutate()}
      >
        Open shift and continue
      </button>
    </div>
  );
}
