// The guest's loyalty wallet: found by mobile number, spent with the OTP the
// service sends to the guest.
import { useMutation, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { isApiError } from '../../../cloud/apiError';
import type { Customer } from '../../../cloud/api/crm';
import { cloudApi } from '../../../cloud/cloudApi';
import { errorMessage, showError } from '../../../cloud/errors';
import { LoadErrorPanel } from '../../../components/LoadErrorPanel';
import { formatPhone, normalisePhone } from '../../../components/phoneNumber';
import { customerLookupQuery } from '../../../cloud/queries/serviceQueries';
import { formatMoney } from '../../../money/format';
import { amountDue } from '../paymentMath';
import type { ModePanelProps } from './modePanelProps';
import { amountProblem, OTP_MAX, takeText, walletCap, walletPrefill, walletReady } from './modeRules';
import { MoneyField, TextField } from './PanelFields';
import { TakeButton } from './TakeButton';
import { useAmountField } from './useAmountField';

export type WalletPanelProps = ModePanelProps;

export function WalletPanel(props: WalletPanelProps) {
  const { order, invoice } = props;
  const [typed, setTyped] = useState(invoice.customerPhone ?? order.customerPhone ?? '');
  const mobile = normalisePhone(typed);
  const lookup = useQuery({ ...customerLookupQuery(mobile ?? ''), enabled: mobile !== null });
  const notFound = lookup.data === null || (isApiError(lookup.error) && lookup.error.status === 404);
  return (
    <div className="settle-mode">
      <TextField label="Customer mobile" value={typed} onChange={setTyped} inputMode="tel" />
      {mobile && notFound && <p className="settle-mode__text">No customer with this number.</p>}
      {mobile && lookup.isError && !notFound && (
        <LoadErrorPanel message={errorMessage(lookup.error)} busy={lookup.isFetching} onRetry={() => void lookup.refetch()} />
      )}
      {mobile && lookup.data && <WalletSpend key={lookup.data.id} {...props} customer={lookup.data} />}
    </div>
  );
}

function WalletSpend({ invoice, balance, share, addRow, settling = false, customer }: WalletPanelProps & { customer: Customer }) {
  const wallet = customer.walletBalance ?? 0;
  const field = useAmountField(walletPrefill(wallet, amountDue(share, balance)), balance);
  const { amount } = field;
  const [otp, setOtp] = useState('');
  const send = useMutation({
    mutationFn: () => cloudApi.billing.walletOtp(invoice.id, customer.id),
    onError: (error) => showError(error),
  });
  const sent = send.isSuccess;
  const ready = walletReady(amount, wallet, balance, otp);
  const cap = walletCap(wallet, balance);

  const take = () => {
    if (!ready || settling) return;
    addRow({
      label: 'Loyalty wallet',
      payment: { mode: 'LOYALTY_WALLET', amount, customerId: customer.id, walletOtp: otp },
    });
  };

  return (
    <>
      <p className="settle-mode__text">
        {customer.name || formatPhone(customer.phone)} has {formatMoney(wallet)} in the wallet.
      </p>
      <MoneyField label="Amount" value={field.text} onChange={field.setText} problem={amountProblem(amount, cap)} onEnter={take} />
      <TextField
        label="OTP from the customer"
        value={otp}
        inputMode="numeric"
        disabled={!sent}
        onChange={(text) => setOtp(text.replace(/\D/g, '').slice(0, OTP_MAX))}
      />
      <button
        type="button"
        className="button button--quiet"
        disabled={wallet <= 0 || send.isPending}
        aria-busy={send.isPending}
        onClick={() => send.mutate()}
      >
        {sent ? 'Send again' : 'Send OTP'}
      </button>
      <TakeButton text={takeText(amount ?? 0, balance)} disabled={!ready} busy={settling} onTake={take} />
    </>
  );
}
