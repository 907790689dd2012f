// The PIN screen: signing in, unlocking (whoever types a valid PIN becomes
// the signed-in user), and clocking in or out without signing in.
import type { ReactNode } from 'react';
import { PIN_LENGTH, PinPad } from '../components/PinPad';
import { LockBrandPanel } from './LockBrandPanel';
import { LockFooter } from './LockFooter';
import { lockTexts } from './lockTexts';
import { useSession } from './sessionStore';
import { useLockPad } from './useLockPad';
import '../styles/session.css';

export interface LockScreenProps {
  banners?: ReactNode;
  updateButton?: ReactNode;
}

// One message at a time, in room kept for it so that nothing below moves.
function LockMessage({ success, notice }: { success: string | null; notice: string | null }) {
  const text = success ?? notice;
  return (
    <div className="lock-panel__message" role="status">
      {text && <p className={`session-notice session-notice--${success ? 'success' : 'info'}`}>{text}</p>}
    </div>
  );
}

export function LockScreen({ banners, updateButton }: LockScreenProps) {
  const device = useSession((state) => state.device);
  const session = useSession((state) => state.session);
  const lockReason = useSession((state) => state.lockReason);
  const notice = useSession((state) => state.notice);
  const pad = useLockPad(session?.user.id ?? null);
  const texts = lockTexts({ session, lockReason }, pad.clockView);
  const complete = pad.digits.length >= PIN_LENGTH;
  const mainDisabled = !complete || pad.waiting || pad.busy;
  if (!device) return null;

  return (
    <div className="session-screen session-screen--lock">
      {banners}
      <main className="lock-screen">
        <LockBrandPanel device={device} />
        <section className="lock-panel" aria-labelledby="lock-title">
          <h1 id="lock-title" className="session-card__title">
            {texts.title}
          </h1>
          <p className="session-card__lead">{texts.line}</p>
          <LockMessage success={pad.success} notice={pad.errorLine === null ? notice : null} />
          <PinPad
            digits={pad.digits}
            onDigitsChange={pad.setDigits}
            onSubmitPin={(pin) => void pad.submit({ pin })}
            onSubmitCard={(rfidUid) => void pad.submit({ rfidUid })}
            disabled={pad.waiting}
            submitBlocked={pad.busy || pad.clockView}
            failed={pad.failed}
            failures={pad.failures}
            errorLine={pad.errorLine}
          />
          {pad.clockView ? (
            <div className="lock-panel__actions">
              <button type="button" className="button button--primary" disabled={mainDisabled} onClick={() => void pad.clock('in')}>
                Clock in
              </button>
              <button type="button" className="button button--primary" disabled={mainDisabled} onClick={() => void pad.clock('out')}>
                Clock out
              </button>
            </div>
          ) : (
            <button
              type="button"
              className="button button--primary button--wide"
              disabled={mainDisabled}
              aria-busy={pad.busy}
              onClick={() => void pad.submit({ pin: pad.digits })}
            >
              {texts.mainButton}
            </button>
          )}
          <button type="button" className="button button--quiet" onClick={pad.toggleClockView}>
            {pad.clockView ? 'Back to sign in' : 'Clock in or out'}
          </button>
          {!pad.clockView && <p className="lock-panel__hint"> or tap your staff card on the reader</p>}
        </section>
      </main>
      <LockFooter signedInName={session ? session.user.name : null} updateButton={updateButton} />
    </div>
  );
}
