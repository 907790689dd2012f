// The lock screen's heading for each of its states.
import type { SessionState } from './sessionStore';

export interface LockTexts {
  title: string;
  line: string;
  mainButton: string;
}

const TYPE_YOUR_PIN = 'Type your 4-digit PIN.';

export function lockTexts(state: Pick<SessionState, 'session' | 'lockReason'>, clockView: boolean): LockTexts {
  if (clockView) {
    return {
      title: 'Clock in or out',
      line: 'Type your own PIN, then choose. This does not sign you in.',
      mainButton: 'Clock in',
    };
  }
  if (!state.session) return { title: 'Enter your PIN', line: TYPE_YOUR_PIN, mainButton: 'Sign in' };
  if (state.lockReason === 'switch') return { title: 'Switch user', line: TYPE_YOUR_PIN, mainButton: 'Unlock' };
  return {
    title: 'Screen locked',
    line: `${state.session.user.name} was signed in. Any staff PIN unlocks the counter.`,
    mainButton: 'Unlock',
  };
}
