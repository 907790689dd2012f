// One question of the set-up answered by one of a few named choices.
import { useId } from 'react';

export interface ChoiceGroupProps<T extends string | number> {
  legend: string;
  choices: readonly (readonly [T, string])[];
  value: T;
  onChange: (value: T) => void;
  disabled: boolean;
}

export function ChoiceGroup<T extends string | number>({ legend, choices, value, onChange, disabled }: ChoiceGroupProps<T>) {
  const name = useId();
  return (
    <fieldset className="printer-setup__group" disabled={disabled}>
      <legend>{legend}</legend>
      {choices.map(([choice, label]) => (
        <label key={choice} className="printer-setup__choice">
          <input type="radio" name={name} checked={value === choice} onChange={() => onChange(choice)} />
          <span>{label}</span>
        </label>
      ))}
    </fieldset>
  );
}
