// Guests at the table, 1 to 200; the change goes half a second after the
// last press, so quick taps send one change with the final number.
import { Minus, Plus } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';

export const GUESTS_SEND_DELAY_MS = 500;
const MIN_GUESTS = 1;
const MAX_GUESTS = 200;

export interface GuestsStepperProps {
  value: number;
  disabled: boolean;
  onChange(guests: number): void;
}

export function GuestsStepper({ value, disabled, onChange }: GuestsStepperProps) {
  const [shown, setShown] = useState(value);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const latest = useRef(onChange);
  latest.current = onChange;
  useEffect(() => {
    if (timer.current === null) setShown(value);
  }, [value]);
  useEffect(() => () => void (timer.current !== null && clearTimeout(timer.current)), []);

  const step = (by: number) => {
    const next = Math.min(MAX_GUESTS, Math.max(MIN_GUESTS, shown + by));
    if (next === shown) return;
    setShown(next);
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = null;
      if (next !== value) latest.current(next);
    }, GUESTS_SEND_DELAY_MS);
  };
  return (
    <div className="stepper" role="group" aria-label="Guests">
      <button type="button" className="icon-button" aria-label="One guest less" disabled={disabled || shown <= MIN_GUESTS} onClick={() => step(-1)}>
        <Minus size={14} aria-hidden />
      </button>
      <span className="stepper__value" aria-label="Guests count">{shown}</span>
      <button type="button" className="icon-button" aria-label="One guest more" disabled={disabled || shown >= MAX_GUESTS} onClick={() => step(1)}>
        <Plus size={14} aria-hidden />
      </button>
    </div>
  );
}
