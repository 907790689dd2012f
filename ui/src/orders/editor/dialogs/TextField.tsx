// A labelled text field of the order dialogs, cut at its limit in characters.
import { useId, type InputHTMLAttributes, type ReactNode } from 'react';
import { cutToCharacters } from '../../../components/characterLimit';

export interface TextFieldProps
  extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'maxLength' | 'id'> {
  label: string;
  value: string;
  maxCharacters: number;
  // Applied to what was typed before the limit (digits only, say).
  clean?: (typed: string) => string;
  onChange(value: string): void;
  // Shown under the field: a hint, or what is wrong with the value.
  note?: ReactNode;
  problem?: string | null;
}

export function TextField({ label, value, maxCharacters, clean, onChange, note, problem, className, ...input }: TextFieldProps) {
  const fieldId = useId();
  const noteId = useId();
  const said = problem ?? note;
  return (
    <div className="field">
      <label className="field__label" htmlFor={fieldId}>
        {label}
      </label>
      <input
        {...input}
        id={fieldId}
        className={className ? `field__input ${className}` : 'field__input'}
        value={value}
        aria-invalid={problem ? true : undefined}
        aria-describedby={said ? noteId : undefined}
        onChange={(event) => onChange(cutToCharacters(clean ? clean(event.target.value) : event.target.value, maxCharacters))}
      />
      {said ? (
        <span id={noteId} className={problem ? 'field__hint field__hint--problem' : 'field__hint'}>
          {said}
        </span>
      ) : null}
    </div>
  );
}
