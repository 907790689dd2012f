// A PIN or a staff card at the lock screen, and clocking in or out, which
// never signs anyone in.
import { isApiError } from '../cloud/apiError';
import type { ClockResponse, PinCredential } from '../cloud/api/auth';
import { cloudApi } from '../cloud/cloudApi';
import { errorMessage } from '../cloud/errors';
import { applySignIn, deviceWasUnpaired } from './sessionActions';

export type SignInOutcome =
  | { kind: 'signedIn' }
  | { kind: 'failed'; message: string; retryAfterSec: number | null }
  | { kind: 'unpaired' };

// Told of each PIN sign-in, so that the offline counter can keep the person's
// offline PIN; its failure does not matter to the sign-in.
type PinSignInListener = (pin: string, answer: unknown) => void | Promise<void>;
const pinSignInListeners = new Set<PinSignInListener>();

export function onPinSignIn(listener: PinSignInListener): () => void {
  pinSignInListeners.add(listener);
  return () => void pinSignInListeners.delete(listener);
}

function tellPinSignIn(pin: string, answer: unknown): void {
  for (const listener of pinSignInListeners) {
    try {
      void Promise.resolve(listener(pin, answer)).catch(() => {});
    } catch {
      // ignored: the sign-in stands
    }
  }
}

function retryAfterOf(error: unknown): number | null {
  if (!isApiError(error) || error.code !== 'RATE_LIMITED') return null;
  const seconds = Number(error.details?.retryAfterSec);
  return Number.isFinite(seconds) && seconds > 0 ? seconds : null;
}

export async function signIn(credential: PinCredential): Promise<SignInOutcome> {
  try {
    const answer = await cloudApi.auth.pinLogin(credential);
    if (!applySignIn(answer)) return { kind: 'failed', message: errorMessage(null), retryAfterSec: null };
    if ('pin' in credential) tellPinSignIn(credential.pin, answer);
    return { kind: 'signedIn' };
  } catch (error) {
    if (isApiError(error) && error.code === 'DEVICE_NOT_PAIRED') {
      deviceWasUnpaired();
      return { kind: 'unpaired' };
    }
    return { kind: 'failed', message: errorMessage(error), retryAfterSec: retryAfterOf(error) };
  }
}

export type ClockDirection = 'in' | 'out';

export function clockStaff(direction: ClockDirection, pin: string): Promise<ClockResponse> {
  return direction === 'in' ? cloudApi.staff.clockIn(pin) : cloudApi.staff.clockOut(pin);
}

// "Asha clocked out at 6:02 pm after 8 h 5 min"
export function clockedMessage(direction: ClockDirection, answer: ClockResponse, formatTime: (iso: string) => string): string {
  const at = (direction === 'in' ? answer.clockInAt : answer.clockOutAt) ?? new Date().toISOString();
  const worked =
    typeof answer.minutes === 'number' ? ` after ${Math.floor(answer.minutes / 60)} h ${answer.minutes % 60} min` : '';
  return `${answer.userName} clocked ${direction} at ${formatTime(at)}${worked}`;
}
