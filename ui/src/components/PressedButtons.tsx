// A row of buttons where the one of the current value is pressed: the
// payment modes, a dish's course, the common reasons of a dialog.
import type { Key, ReactNode } from 'react';

export interface PressedButtonsProps<T extends Key> {
  values: readonly T[];
  current: T | null;
  text(value: T): ReactNode;
  onPress(value: T): void;
  className: string; // the row's
  buttonClassName?: string;
  // Names the row as a group; without it the row sits in a fieldset that names it.
  groupLabel?: string;
  disabled?: boolean;
}

export function PressedButtons<T extends Key>({
  values,
  current,
  text,
  onPress,
  className,
  buttonClassName = 'segmented__option',
  groupLabel,
  disabled,
}: PressedButtonsProps<T>) {
  return (
    <div className={className} {...(groupLabel ? { role: 'group', 'aria-label': groupLabel } : {})}>
      {values.map((value) => (
        <button
          key={value}
          type="button"
          className={buttonClassName}
          aria-pressed={value === current}
          disabled={disabled}
          onClick={() => onPress(value)}
        >
          {text(value)}
        </button>
      ))}
    </div>
  );
}
