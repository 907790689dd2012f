// The network printer's address, as printed on its self-test page.
import { useId } from 'react';
import { IP_ADDRESS_MAX_LENGTH, typedIpAddress } from './printerChoice';

export interface NetworkPrinterFieldProps {
  value: string;
  onChange: (value: string) => void;
  disabled: boolean;
}

export function NetworkPrinterField({ value, onChange, disabled }: NetworkPrinterFieldProps) {
  const fieldId = useId();
  const hintId = useId();
  return (
    <div className="field">
      <label className="field__label" htmlFor={fieldId}>
        IP address of the printer
      </label>
      <input
        id={fieldId}
        className="field__input"
        inputMode="decimal"
        autoComplete="off"
        placeholder="192.168.1.50"
        maxLength={IP_ADDRESS_MAX_LENGTH}
        aria-describedby={hintId}
        value={value}
        disabled={disabled}
        onChange={(event) => onChange(typedIpAddress(event.target.value))}
      />
      <span id={hintId} className="field__hint">
        Printed on the printer’s self-test page, for example 192.168.1.50
      </span>
    </div>
  );
}
