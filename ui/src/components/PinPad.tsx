// The 4-digit PIN pad of the lock screen and the manager approval: dots, the
// on-screen keypad and the physical keyboard, with staff cards told apart
// from typed PINs by their speed.
import { Delete } from 'lucide-react';
import { useEffect, useRef } from 'react';
import { CardReaderBuffer, isCardCharacter } from './cardReader';
import { hasCommandModifier, isPressableTarget, isTextEntryTarget } from './keyboard';
import { useOwnsKeys } from './layers';
import '../styles/components.css';

export const PIN_LENGTH = 4;

export interface PinPadProps {
  digits: string;
  onDigitsChange: (digits: string) => void;
  onSubmitPin: (pin: string) => void;
  onSubmitCard: (rfidUid: string) => void;
  // No digits are taken (for example during a wrong-PIN wait).
  disabled?: boolean;
  // Digits are taken but nothing is submitted (a submission is running).
  submitBlocked?: boolean;
  failed?: boolean;
  // Each new count shakes the dots again (one more failure in a row).
  failures?: number;
  // The red line between the dots and the keypad; its room is kept while
  // empty, so that a message moves nothing.
  errorLine?: string | null;
  captureKeyboard?: boolean;
  clock?: () => number;
}

const KEYPAD_ROWS = [['1', '2', '3'], ['4', '5', '6'], ['7', '8', '9']];

// A tap on a key leaves the focus where it was, so that Enter afterwards
// submits the PIN instead of pressing the last key tapped again.
const keepFocus = (event: { preventDefault: () => void }) => event.preventDefault();

function usePinKeyboard(props: PinPadProps, digitsRef: { current: string }, setDigits: (next: string) => void) {
  const latest = useRef(props);
  latest.current = props;
  const buffer = useRef(new CardReaderBuffer());
  const ownsKeys = useOwnsKeys();

  useEffect(() => {
    if (props.captureKeyboard === false) return;
    const onKeyDown = (event: KeyboardEvent) => {
      // Keys belong to whatever is on top: a dialog over the pad takes them.
      if (!ownsKeys() || isTextEntryTarget(event.target) || hasCommandModifier(event)) return;
      if (event.key === 'Enter' && isPressableTarget(event.target)) {
        buffer.current.clear();
        return; // the focused button is pressed, not the PIN submitted
      }
      const { disabled, submitBlocked, onSubmitCard, onSubmitPin, clock = Date.now } = latest.current;
      const now = clock();
      if (event.key === 'Enter') {
        event.preventDefault();
        const card = buffer.current.takeCardOnEnter(now);
        if (disabled || submitBlocked) return;
        if (card !== null) {
          setDigits('');
          onSubmitCard(card);
        } else if (digitsRef.current.length >= PIN_LENGTH) {
          onSubmitPin(digitsRef.current);
        }
        return;
      }
      if (event.key === 'Backspace') {
        event.preventDefault();
        buffer.current.clear();
        if (!disabled) setDigits(digitsRef.current.slice(0, -1));
        return;
      }
      if (!isCardCharacter(event.key)) return;
      buffer.current.addCharacter(event.key, now);
      if (/^\d$/.test(event.key) && !disabled && digitsRef.current.length < PIN_LENGTH) {
        setDigits(digitsRef.current + event.key);
      }
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [props.captureKeyboard, digitsRef, setDigits, ownsKeys]);
}

export function PinPad(props: PinPadProps) {
  const { digits, disabled = false, failed = false, failures = 0, errorLine = null } = props;
  // Keys can arrive faster than React draws: the ref always holds the latest.
  const digitsRef = useRef(digits);
  digitsRef.current = digits;
  const onChange = useRef(props.onDigitsChange);
  onChange.current = props.onDigitsChange;
  const setDigits = useRef((next: string) => {
    digitsRef.current = next;
    onChange.current(next);
  }).current;
  usePinKeyboard(props, digitsRef, setDigits);

  const press = (digit: string) => {
    if (!disabled && digitsRef.current.length < PIN_LENGTH) setDigits(digitsRef.current + digit);
  };
  const dotCount = Math.max(PIN_LENGTH, digits.length);

  return (
    <div className="pin-pad">
      <div
        key={failures}
        className={`pin-pad__dots${failed ? ' pin-pad__dots--failed' : ''}`}
        role="img"
        aria-label={`${digits.length} of ${PIN_LENGTH} digits entered`}
      >
        {Array.from({ length: dotCount }, (_, index) => (
          <span key={index} className={`pin-pad__dot${index < digits.length ? ' pin-pad__dot--filled' : ''}`} />
        ))}
      </div>
      <p className="pin-pad__error" role="alert">
        {errorLine ?? ''}
      </p>
      <div className="pin-pad__keys">
        {KEYPAD_ROWS.flat().map((digit) => (
          <button key={digit} type="button" className="pin-pad__key" disabled={disabled} onMouseDown={keepFocus} onClick={() => press(digit)}>
            {digit}
          </button>
        ))}
        <button type="button" className="pin-pad__key pin-pad__key--text" disabled={disabled} onMouseDown={keepFocus} onClick={() => setDigits('')}>
          Clear
        </button>
        <button type="button" className="pin-pad__key" disabled={disabled} onMouseDown={keepFocus} onClick={() => press('0')}>
          0
        </button>
        <button
          type="button"
          className="pin-pad__key"
          aria-label="Backspace"
          disabled={disabled}
          onMouseDown={keepFocus}
          onClick={() => setDigits(digitsRef.current.slice(0, -1))}
        >
          <Delete size={22} aria-hidden />
        </button>
      </div>
    </div>
  );
}
