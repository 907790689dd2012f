import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from './apiError';
import { queryClient } from './cache';
import { errorMessage, reportMutationError, showError, STALE_VERSION_MESSAGE } from './errors';
import { setToastSink, type Notice } from './notifier';

const stale = new ApiError({ status: 409, code: 'STALE_VERSION', message: 'Version 3 is old', requestId: 'r-1' });
const withRef = new ApiError({ status: 500, code: 'INTERNAL', message: 'Bill could not be printed', requestId: 'r-7' });

let toasts: Notice[];
beforeEach(() => {
  toasts = [];
  setToastSink((notice) => toasts.push(notice));
});
afterEach(() => queryClient.clear());

describe('errorMessage', () => {
  it.each([
    { error: withRef, fallback: undefined, text: 'Bill could not be printed' },
    { error: new ApiError({ status: 500, code: 'INTERNAL', message: '' }), fallback: 'Could not save', text: 'Could not save' },
    { error: new Error('Printer offline'), fallback: undefined, text: 'Printer offline' },
    { error: 'a plain text', fallback: undefined, text: 'Something went wrong. Please try again.' },
    { error: undefined, fallback: 'Could not load', text: 'Could not load' },
  ])('$error gives "$text"', ({ error, fallback, text }) => {
    expect(errorMessage(error, fallback)).toBe(text);
  });
});

describe('showError', () => {
  it.each([
    { error: withRef, toast: { level: 'error', title: 'Bill could not be printed', body: 'Ref: r-7' } },
    { error: 'Table is busy', toast: { level: 'error', title: 'Table is busy' } },
    { error: null, toast: { level: 'error', title: 'Something went wrong. Please try again.' } },
  ])('toasts $toast.title', ({ error, toast }) => {
    showError(error);
    expect(toasts).toEqual([toast]);
  });
});

describe('reportMutationError', () => {
  it('reloads the record and warns on a stale version; anything else is an error toast', async () => {
    const loads = vi.fn().mockResolvedValue({ id: 'o-1' });
    await queryClient.fetchQuery({ queryKey: ['order', 'o-1'], queryFn: loads });
    reportMutationError(stale, ['order', 'o-1']);
    expect(queryClient.getQueryState(['order', 'o-1'])?.isInvalidated).toBe(true);
    expect(toasts).toEqual([{ level: 'warning', title: STALE_VERSION_MESSAGE }]);

    reportMutationError(withRef, ['order', 'o-1']);
    expect(toasts[1]).toEqual({ level: 'error', title: 'Bill could not be printed', body: 'Ref: r-7' });
  });
});
