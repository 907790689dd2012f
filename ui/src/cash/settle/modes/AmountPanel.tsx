// Card on the card machine, with its tip and approval code, and gift
// vouchers by their code: an amount up to the balance and a reference.
import { useState } from 'react';
import { paymentModes } from '../../../cloud/records/orderEnums';
import type { PaymentInput } from '../../../cloud/records/orderRecords';
import { cutToCharacters } from '../../../components/characterLimit';
import { amountDue } from '../paymentMath';
import type { ModePanelProps } from './modePanelProps';
import { amountValid, cardChargeHint, takeText } from './modeRules';
import { MoneyField, TextField } from './PanelFields';
import { moneyOf } from './moneyText';
import { useAmountField } from './useAmountField';
import { TakeButton } from './TakeButton';

export const REFERENCE_MAX = 60;

export function AmountPanel({ mode, balance, share, addRow, settling = false }: ModePanelProps & { mode: 'CARD_EDC' | 'GIFT_VOUCHER' }) {
  const card = mode === 'CARD_EDC';
  const field = useAmountField(amountDue(share, balance), balance);
  const amount = field.amount;
  const [tipText, setTipText] = useState('');
  const [reference, setReference] = useState('');
  const tip = moneyOf(tipText);
  const ready = amountValid(amount, balance) && (card || reference.trim() !== '');

  const take = () => {
    if (!ready || settling) return;
    const payment: PaymentInput = { mode, amount, referenceNo: reference.trim() || null };
    if (card && tip !== null && tip > 0) payment.tipAmount = tip;
    addRow({ label: paymentModes.label(mode), payment });
  };

  return (
    <div className="settle-mode">
      {card && <p className="settle-mode__text">Enter the amount on the card machine, then type the code from its slip.</p>}
      <MoneyField
        label="Amount"
        value={field.text}
        onChange={field.setText}
        problem={field.problem}
        onEnter={take}
      />
      {card && (
        <MoneyField label="Tip (optional)" value={tipText} onChange={setTipText} hint={cardChargeHint(amount, tip)} onEnter={take} />
      )}
      <TextField
        label={card ? 'Approval code from the card machine' : 'Voucher code'}
        value={reference}
        onChange={(text) => setReference(cutToCharacters(text, REFERENCE_MAX))}
      />
      <TakeButton text={takeText(amount ?? 0, balance)} disabled={!ready} busy={settling} onTake={take} />
    </div>
  );
}
