// Cash: what the guest handed over, by field, keypad or a quick note, and the
// change to give back.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useOutletData } from '../../../cloud/outlet/outletData';
import { currentShiftQuery } from '../../../cloud/queries/billingQueries';
import { showToast } from '../../../components/toasts';
import { formatMoney, formatMoneyWhole } from '../../../money/format';
import { amountDue, changeToReturn, quickCashAmounts } from '../paymentMath';
import { CashKeypad } from './CashKeypad';
import { takeCash } from './cashRules';
import type { ModePanelProps } from './modePanelProps';
import { takeText } from './modeRules';
import { MoneyField } from './PanelFields';
import { moneyOf, moneyText, pressKey } from './moneyText';
import { ShiftGate } from './ShiftGate';
import { TakeButton } from './TakeButton';

export const CHANGE_TOAST_MS = 10_000;

export function CashPanel(props: ModePanelProps) {
  const requireShift = useOutletData((state) => state.data?.outlet.settings?.requireShiftForSettlement === true);
  const shift = useQuery({ ...currentShiftQuery(), enabled: requireShift });
  if (requireShift && shift.isSuccess && !shift.data.shift) {
    return <ShiftGate canOpen={props.hasPermission('CAN_MANAGE_SHIFT')} />;
  }
  return <CashForm {...props} />;
}

function CashForm({ balance, share, addRow, settling = false }: ModePanelProps) {
  const due = amountDue(share, balance);
  const [typed, setTyped] = useState('');
  const received = moneyOf(typed) ?? due;
  const change = changeToReturn(received, due);

  const take = (handedOver: number) => {
    if (settling || !(handedOver > 0)) return;
    const { row, changeNow } = takeCash(handedOver, due, share, balance);
    if (changeNow !== null) {
      showToast({ level: 'info', title: `Return ${formatMoney(changeNow)} change`, durationMs: CHANGE_TOAST_MS });
    }
    addRow(row);
  };

  return (
    <div className="settle-mode">
      {share !== null && <p className="settle-mode__text">Equal split: each person pays {formatMoney(share)}.</p>}
      <MoneyField
        label="Cash received"
        value={typed}
        onChange={setTyped}
        placeholder={moneyText(due)}
        onEnter={() => take(received)}
        autoFocus
      />
      <CashKeypad onKey={(key) => setTyped((text) => pressKey(text, key))} />
      <div className="settle-quick" role="group" aria-label="Quick amounts">
        <button type="button" className="chip" disabled={settling} onClick={() => take(due)}>
          Exact
        </button>
        {quickCashAmounts(due).map((amount) => (
          <button key={amount} type="button" className="chip" disabled={settling} onClick={() => take(amount)}>
            {formatMoneyWhole(amount)}
          </button>
        ))}
      </div>
      <p className={`settle-change${change > 0 ? ' settle-change--due' : ''}`}>
        Change to return <strong>{formatMoney(change)}</strong>
      </p>
      <TakeButton
        text={takeText(Math.min(received, due), balance)}
        disabled={!(received > 0)}
        busy={settling}
        onTake={() => take(received)}
      />
    </div>
  );
}
