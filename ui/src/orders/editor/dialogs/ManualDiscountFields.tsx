// A discount typed by hand: percent or rupees off, the quick percents, and why.
import { useId } from 'react';
import {
  DISCOUNT_REASON_MAX_LENGTH,
  percentProblem,
  QUICK_PERCENTS,
  typedAmount,
  type DiscountKind,
} from './discountChoice';
import { SegmentedChoice } from './SegmentedChoice';
import { TextField } from './TextField';

export interface ManualDiscountFieldsProps {
  kind: DiscountKind;
  amount: string;
  reason: string;
  maxDiscountPct: number | null;
  disabled: boolean;
  onKind(kind: DiscountKind): void;
  onAmount(amount: string): void;
  onReason(reason: string): void;
}

export function ManualDiscountFields(props: ManualDiscountFieldsProps) {
  const { kind, amount, disabled } = props;
  const amountId = useId();
  const problemId = useId();
  const problem = percentProblem(kind, typedAmount(amount));
  return (
    <>
      <SegmentedChoice<DiscountKind>
        label="Kind of discount"
        options={[
          { value: 'PERCENT', label: '%' },
          { value: 'FLAT', label: '₹' },
        ]}
        value={kind}
        disabled={disabled}
        onChange={props.onKind}
      />
      <div className="field">
        <label className="field__label" htmlFor={amountId}>
          Amount off
        </label>
        <input
          id={amountId}
          className="field__input"
          type="number"
          min={0}
          step={0.01}
          inputMode="decimal"
          value={amount}
          disabled={disabled}
          aria-invalid={problem ? true : undefined}
          aria-describedby={problem ? problemId : undefined}
          onChange={(event) => props.onAmount(event.target.value)}
        />
        {problem ? (
          <span id={problemId} className="field__hint field__hint--problem">
            {problem}
          </span>
        ) : null}
      </div>
      {kind === 'PERCENT' ? (
        <div className="reason-chips" role="group" aria-label="Quick discounts">
          {QUICK_PERCENTS.map((percent) => (
            <button
              key={percent}
              type="button"
              className="chip"
              aria-pressed={typedAmount(amount) === percent}
              disabled={disabled}
              onClick={() => props.onAmount(String(percent))}
            >
              {`${percent}%`}
            </button>
          ))}
        </div>
      ) : null}
      <TextField
        label="Reason"
        value={props.reason}
        maxCharacters={DISCOUNT_REASON_MAX_LENGTH}
        placeholder="Regular guest, delay…"
        disabled={disabled}
        onChange={props.onReason}
      />
      {props.maxDiscountPct !== null ? (
        <p className="editor-dialog__note">
          {`You can give up to ${props.maxDiscountPct}%. Anything higher asks a manager to approve.`}
        </p>
      ) : null}
    </>
  );
}
