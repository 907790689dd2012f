// A UPI reference (UTR) as the cashier reads it off the UPI app: digits only.
import { useId } from 'react';
import { typedUtr, UTR_MAX_LENGTH } from './upiRules';

export interface UtrFieldProps {
  label: string;
  value: string;
  disabled: boolean;
  onChange(utr: string): void;
}

export function UtrField({ label, value, disabled, onChange }: UtrFieldProps) {
  const fieldId = useId();
  return (
    <label className="field" htmlFor={fieldId}>
      <span className="field__label">{label}</span>
      <input
        id={fieldId}
        className="field__input"
        inputMode="numeric"
        autoComplete="off"
        maxLength={UTR_MAX_LENGTH}
        value={value}
        disabled={disabled}
        onChange={(event) => onChange(typedUtr(event.target.value))}
      />
    </label>
  );
}
