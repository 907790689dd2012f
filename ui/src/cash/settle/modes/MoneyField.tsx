// An amount field: only digits and one point with two decimals get in.
import { useId, type ReactNode } from 'react';
import { isMoneyText } from './moneyText';

export interface MoneyFieldProps {
  label: string;
  value: string;
  onChange(text: string): void;
  placeholder?: string;
  hint?: ReactNode;
  problem?: string | null;
  onEnter?(): void;
  autoFocus?: boolean;
}

export function MoneyField({ label, value, onChange, placeholder, hint, problem, onEnter, autoFocus }: MoneyFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      <input
        id={id}
        className="field__input"
        inputMode="decimal"
        autoComplete="off"
        autoFocus={autoFocus}
        value={value}
        placeholder={placeholder}
        aria-invalid={problem ? true : undefined}
        onChange={(event) => isMoneyText(event.target.value) && onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && onEnter) {
            event.preventDefault();
            onEnter();
          }
        }}
      />
      {hint && <p className="field__hint">{hint}</p>}
      {problem && (
        <p className="form-error settle-field-error" role="alert">
          {problem}
        </p>
      )}
    </div>
  );
}

export interface TextFieldProps {
  label: string;
  value: string;
  onChange(text: string): void;
  placeholder?: string;
  hint?: ReactNode;
  disabled?: boolean;
  inputMode?: 'numeric' | 'text' | 'tel';
}

export function TextField({ label, value, onChange, placeholder, hint, disabled, inputMode = 'text' }: TextFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      <input
        id={id}
        className="field__input"
        autoComplete="off"
        inputMode={inputMode}
        value={value}
        placeholder={placeholder}
        disabled={disabled}
        onChange={(event) => onChange(event.target.value)}
      />
      {hint && <p className="field__hint">{hint}</p>}
    </div>
  );
}
