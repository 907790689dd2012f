// The on-screen keys of the cash field, for a counter's touch screen.
import { Delete } from 'lucide-react';

const KEYS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '0'];

export function CashKeypad({ onKey }: { onKey(key: string): void }) {
  return (
    <div className="cash-keypad" role="group" aria-label="Keypad">
      {KEYS.map((key) => (
        <button key={key} type="button" className="cash-keypad__key" onClick={() => onKey(key)}>
          {key}
        </button>
      ))}
      <button type="button" className="cash-keypad__key" aria-label="Backspace" onClick={() => onKey('Backspace')}>
        <Delete size={18} aria-hidden />
      </button>
    </div>
  );
}
