// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { Toaster } from './Toaster';
import { clearToasts, showToast } from './toasts';

afterEach(() => {
  cleanup();
  clearToasts();
});

describe('Toaster', () => {
  it('shows the title and second line, announces errors at once, and closes on its button', () => {
    render(<Toaster />);
    act(() => {
      showToast({ level: 'error', title: 'Printer not responding', body: 'Ref: req-41' });
      showToast({ level: 'success', title: 'Cash drawer opened' });
    });
    const error = screen.getByRole('alert');
    expect(error.textContent).toContain('Printer not responding');
    expect(error.textContent).toContain('Ref: req-41');
    expect(error.className).toContain('toast--error');
    expect(screen.getByRole('status').textContent).toContain('Cash drawer opened');
    act(() => fireEvent.click(error.querySelector('button')!));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByRole('status')).toBeTruthy();
  });
});
