// The fields of the mode panels: a label, the input, a hint and a problem
// line; amount fields let only digits and one point with two decimals in.
import { useId, type ReactNode } from 'react';
import { isMoneyText } from './moneyText';

export interface TextFieldProps {
  label: string;
  value: string;
  onChange(text: string): void;
  placeholder?: string;
  hint?: ReactNode;
  problem?: string | null;
  onEnter?(): void;
  disabled?: boolean;
  autoFocus?: boolean;
  inputMode?: 'numeric' | 'decimal' | 'text' | 'tel';
  // A typed text this refuses leaves the field as it was.
  accepts?(text: string): boolean;
}

export function TextField({ label, value, onChange, hint, problem, onEnter, accepts, inputMode = 'text', ...input }: TextFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      <input
        {...input}
        id={id}
        className="field__input"
        autoComplete="off"
        inputMode={inputMode}
        value={value}
        aria-invalid={problem ? true : undefined}
        onChange={(event) => (!accepts || accepts(event.target.value)) && onChange(event.target.value)}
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

export type MoneyFieldProps = Omit<TextFieldProps, 'accepts' | 'inputMode'>;

export function MoneyField(props: MoneyFieldProps) {
  return <TextField {...props} inputMode="decimal" accepts={isMoneyText} />;
}
