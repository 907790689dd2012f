// The lock screen's pad: sign-in by PIN or card, the wrong-PIN wait and the
// clock-in view.
import { useEffect, useState } from 'react';
import type { PinCredential } from '../cloud/api/auth';
import { errorMessage } from '../cloud/errors';
import { tickerNow } from '../time/ticker';
import { useNow } from '../time/useClocks';
import { formatOutletTime } from './outletTime';
import { clockedMessage, clockStaff, signIn, type ClockDirection } from './signIn';
import { useMountedRef } from '../components/useMountedRef';

export function rateLimitMessage(secondsLeft: number): string {
  return `Too many wrong attempts. Try again in ${secondsLeft} s.`;
}

// Whole seconds left, rounded up; 0 once the wait is over.
export function secondsLeft(waitUntil: number | null, now: number): number {
  return waitUntil === null ? 0 : Math.max(0, Math.ceil((waitUntil - now) / 1000));
}

// The pad's one message: the latest outcome replaces whatever was shown.
type PadMessage = { tone: 'success' | 'error'; text: string } | null;

// `signedInUserId` is the session behind the lock: when it changes (a sign-out,
// an ended session) the last person's message goes.
export function useLockPad(signedInUserId: string | null = null) {
  const [digits, setDigits] = useState('');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<PadMessage>(null);
  const [waitUntil, setWaitUntil] = useState<number | null>(null);
  const [clockView, setClockView] = useState(false);
  const [failures, setFailures] = useState(0);
  const fail = (text: string) => {
    setMessage({ tone: 'error', text });
    setFailures((count) => count + 1);
  };
  const mounted = useMountedRef();
  useEffect(() => setMessage(null), [signedInUserId]);

  const waitSeconds = secondsLeft(waitUntil, useNow());
  const waiting = waitSeconds > 0;
  useEffect(() => {
    if (waitUntil !== null && !waiting) {
      setWaitUntil(null);
      setMessage(null);
    }
  }, [waitUntil, waiting]);

  const submit = async (credential: PinCredential) => {
    if (busy || waiting || clockView) return;
    setBusy(true);
    const outcome = await signIn(credential);
    if (!mounted.current) return;
    setBusy(false);
    if (outcome.kind !== 'failed') return;
    setDigits('');
    fail(outcome.message);
    if (outcome.retryAfterSec) setWaitUntil(tickerNow() + outcome.retryAfterSec * 1000);
  };

  const clock = async (direction: ClockDirection) => {
    if (busy || digits.length < 4) return;
    setBusy(true);
    try {
      const answer = await clockStaff(direction, digits);
      if (!mounted.current) return;
      setMessage({ tone: 'success', text: clockedMessage(direction, answer, (iso) => formatOutletTime(iso)) });
      setClockView(false);
    } catch (failure) {
      if (mounted.current) fail(errorMessage(failure));
    } finally {
      if (mounted.current) {
        setDigits('');
        setBusy(false);
      }
    }
  };

  const toggleClockView = () => {
    setClockView((open) => !open);
    setDigits('');
    setMessage((shown) => (shown?.tone === 'error' ? null : shown));
  };

  return {
    digits,
    setDigits,
    busy,
    waiting,
    clockView,
    success: message?.tone === 'success' ? message.text : null,
    failed: message?.tone === 'error',
    failures,
    errorLine: waiting ? rateLimitMessage(waitSeconds) : message?.tone === 'error' ? message.text : null,
    submit,
    clock,
    toggleClockView,
  };
}
