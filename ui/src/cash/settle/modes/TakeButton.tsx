// The button at the foot of a mode's panel that adds its payment.
export interface TakeButtonProps {
  text: string;
  disabled: boolean;
  busy?: boolean;
  onTake(): void;
}

export function TakeButton({ text, disabled, busy = false, onTake }: TakeButtonProps) {
  return (
    <button
      type="button"
      className="button button--primary button--wide"
      disabled={disabled || busy}
      aria-busy={busy}
      onClick={onTake}
    >
      {text}
    </button>
  );
}
