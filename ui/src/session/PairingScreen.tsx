// The first screen of an unpaired computer: the pairing code from Admin and
// a name the owner will recognise in the device list.
import { useId, useState, type FormEvent } from 'react';
import { BRAND } from '../components/constants';
import { errorMessage } from '../cloud/errors';
import {
  DEFAULT_DEVICE_NAME,
  DEVICE_NAME_MAX_LENGTH,
  normalisePairingCode,
  pairTerminal,
  PAIRING_CODE_LENGTH,
} from './pairing';
import { useSession } from './sessionStore';
import '../styles/session.css';

export function PairingScreen() {
  const notice = useSession((state) => state.notice);
  const [code, setCode] = useState('');
  const [name, setName] = useState(DEFAULT_DEVICE_NAME);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const codeId = useId();
  const nameId = useId();
  const hintId = useId();
  const errorId = useId();

  const connect = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || code.length !== PAIRING_CODE_LENGTH) return;
    setBusy(true);
    setError(null);
    try {
      await pairTerminal(code, name);
    } catch (failure) {
      setError(errorMessage(failure));
      setBusy(false);
    }
  };

  return (
    <main className="session-screen">
      <form className="session-card pairing" onSubmit={(event) => void connect(event)}>
        <h1 className="session-card__title">Connect this terminal</h1>
        <p className="session-card__lead">
          In {BRAND.name} Admin, open <strong>Devices</strong>, pick this counter and choose <strong>Pair device</strong>.
        </p>
        {notice && (
          <p className="session-notice session-notice--warning" role="alert">
            {notice}
          </p>
        )}
        <div className="field">
          <label className="field__label" htmlFor={codeId}>
            Pairing code
          </label>
          <input
            id={codeId}
            className="field__input pairing__code"
            value={code}
            placeholder="······"
            autoComplete="off"
            spellCheck={false}
            aria-describedby={error ? errorId : undefined}
            onChange={(event) => setCode(normalisePairingCode(event.target.value))}
            autoFocus
          />
          {/* Room kept while empty: an error moves nothing below it. */}
          <p id={errorId} className="form-error pairing__error" role="alert">
            {error ?? ''}
          </p>
        </div>
        <div className="field">
          <label className="field__label" htmlFor={nameId}>
            Name of this computer
          </label>
          <input
            id={nameId}
            className="field__input"
            value={name}
            maxLength={DEVICE_NAME_MAX_LENGTH}
            aria-describedby={hintId}
            onChange={(event) => setName(event.target.value.slice(0, DEVICE_NAME_MAX_LENGTH))}
          />
          <p id={hintId} className="field__hint">
            Helps the owner recognise it in the device list.
          </p>
        </div>
        <button
          type="submit"
          className="button button--primary button--wide"
          disabled={busy || code.length !== PAIRING_CODE_LENGTH}
          aria-busy={busy}
        >
          Connect
        </button>
      </form>
    </main>
  );
}
