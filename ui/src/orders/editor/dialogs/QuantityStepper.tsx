// A quantity chosen with − and +, or typed; always within its range.
import { useId, useState } from 'react';
import { roundQuantity } from '../../../cloud/records/wireValues';
import { formatQuantity } from '../../../money/format';

export interface QuantityRange {
  min: number;
  max: number;
  step: number;
}

// Whole steps keep whole numbers; tenths keep at most three decimals.
export function clampToRange(value: number, { min, max, step }: QuantityRange): number {
  const rounded = step >= 1 ? Math.round(value) : roundQuantity(value);
  return Math.min(max, Math.max(min, rounded));
}

export interface QuantityStepperProps {
  label: string;
  value: number;
  range: QuantityRange;
  disabled?: boolean;
  // Text after the field ("of 3").
  after?: string;
  onChange(value: number): void;
}

export function QuantityStepper({ label, value, range, disabled = false, after, onChange }: QuantityStepperProps) {
  const fieldId = useId();
  // What is being typed; the value itself shows once the field is left.
  const [typing, setTyping] = useState<string | null>(null);
  const step = (by: number) => {
    setTyping(null);
    onChange(clampToRange(roundQuantity(value + by), range));
  };
  const type = (text: string) => {
    setTyping(text);
    const typed = Number(text);
    if (text.trim() !== '' && Number.isFinite(typed)) onChange(clampToRange(typed, range));
  };
  return (
    <div className="field">
      <label className="field__label" htmlFor={fieldId}>
        {label}
      </label>
      <div className="quantity-stepper">
        <button
          type="button"
          className="button button--quiet quantity-stepper__button"
          aria-label={`${label}: less`}
          disabled={disabled || value <= range.min}
          onClick={() => step(-range.step)}
        >
          −
        </button>
        <input
          id={fieldId}
          className="field__input quantity-stepper__input"
          inputMode={range.step >= 1 ? 'numeric' : 'decimal'}
          value={typing ?? formatQuantity(value)}
          disabled={disabled}
          onChange={(event) => type(event.target.value)}
          onBlur={() => setTyping(null)}
        />
        <button
          type="button"
          className="button button--quiet quantity-stepper__button"
          aria-label={`${label}: more`}
          disabled={disabled || value >= range.max}
          onClick={() => step(range.step)}
        >
          +
        </button>
        {after ? <span className="quantity-stepper__after">{after}</span> : null}
      </div>
    </div>
  );
}
