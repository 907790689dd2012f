// A number set with − and + buttons, big enough for a finger.
import { Minus, Plus } from 'lucide-react';
import { useId } from 'react';

export interface StepperProps {
  label: string;
  value: number;
  min: number;
  max: number;
  onChange(value: number): void;
  // How the value reads on screen (0 seats reads "No seat").
  format?: (value: number) => string;
  className?: string;
}

export function Stepper({ label, value, min, max, onChange, format = String, className }: StepperProps) {
  const labelId = useId();
  const set = (next: number) => onChange(Math.min(max, Math.max(min, next)));
  return (
    <div className={`stepper${className ? ` ${className}` : ''}`} role="group" aria-labelledby={labelId}>
      <span id={labelId} className="stepper__label">
        {label}
      </span>
      <button type="button" className="stepper__button" aria-label={`Less: ${label}`} disabled={value <= min} onClick={() => set(value - 1)}>
        <Minus size={16} aria-hidden />
      </button>
      <output className="stepper__value" aria-live="polite">
        {format(value)}
      </output>
      <button type="button" className="stepper__button" aria-label={`More: ${label}`} disabled={value >= max} onClick={() => set(value + 1)}>
        <Plus size={16} aria-hidden />
      </button>
    </div>
  );
}
