// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ConfirmDialog } from './ConfirmDialog';
import { Dialog } from './Dialog';
import { isAnyLayerOpen } from './layers';
import { ReasonDialog } from './ReasonDialog';
import { clearToasts, showToast } from './toasts';

afterEach(cleanup);

// A promise the test settles by hand, to see the busy state while it runs.
function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((done) => (resolve = done));
  return { promise, resolve };
}

describe('Dialog', () => {
  it('Escape closes only the top dialog; screens can tell that one is open', () => {
    const closeOuter = vi.fn();
    const closeInner = vi.fn();
    const { rerender } = render(
      <Dialog title="Order" onClose={closeOuter}>
        <Dialog title="Void bill?" onClose={closeInner} />
      </Dialog>,
    );
    expect(isAnyLayerOpen()).toBe(true);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(closeInner).toHaveBeenCalledTimes(1);
    expect(closeOuter).not.toHaveBeenCalled();

    rerender(<Dialog title="Order" onClose={closeOuter} />);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(closeOuter).toHaveBeenCalledTimes(1);
    cleanup();
    expect(isAnyLayerOpen()).toBe(false);
  });

  it('gives the focus back to where it was', async () => {
    render(<button type="button">Settle</button>);
    const settle = screen.getByRole('button', { name: 'Settle' });
    settle.focus();
    const { unmount } = render(<Dialog title="Payment" onClose={() => {}} />);
    expect(document.activeElement).toBe(screen.getByRole('dialog', { name: 'Payment' }));
    unmount();
    await waitFor(() => expect(document.activeElement).toBe(settle));
  });

  // The page behind an open dialog is hidden from screen readers, its toasts too.
  it('repeats the toasts raised while it is open, errors at once, earlier ones not again', () => {
    clearToasts();
    showToast({ level: 'info', title: 'Menu refreshed' });
    render(<Dialog title="Customer" onClose={() => {}} />);
    const dialog = screen.getByRole('dialog', { name: 'Customer' });
    act(() => {
      showToast({ level: 'success', title: 'Customer saved', body: 'Asha Verma' });
      showToast({ level: 'error', title: 'Could not save', body: 'Cannot reach the server.' });
    });
    const echo = (live: string) => dialog.querySelector(`[data-toast-echo] [aria-live="${live}"]`)?.textContent;
    expect(echo('polite')).toBe('Customer saved. Asha Verma');
    expect(echo('assertive')).toBe('Could not save. Cannot reach the server.');
    act(() => clearToasts());
  });
});

describe('Dialog focus', () => {
  it('holds Tab inside the dialog, both ways, away from the page behind', async () => {
    render(
      <>
        <button type="button">Top bar</button>
        <Dialog title="Void bill?" onClose={() => {}} footer={<button type="button">Void</button>}>
          <input aria-label="Reason" />
        </Dialog>
      </>,
    );
    const dialog = screen.getByRole('dialog', { name: 'Void bill?' });
    const first = within(dialog).getByRole('button', { name: 'Close' });
    const last = within(dialog).getByRole('button', { name: 'Void' });
    last.focus();
    await userEvent.tab();
    expect(document.activeElement).toBe(first);
    await userEvent.tab({ shift: true });
    expect(document.activeElement).toBe(last);
    // The page behind is out of reach of assistive technology too.
    expect(screen.queryByRole('button', { name: 'Top bar' })).toBeNull();
  });
});

describe('ConfirmDialog', () => {
  it('shows the action busy while it runs and cannot be closed meanwhile', async () => {
    const work = deferred();
    const cancel = vi.fn();
    render(
      <ConfirmDialog
        title="Disconnect this terminal?"
        message="You will need a new pairing code from Admin before anyone can bill here again."
        confirmLabel="Disconnect"
        danger
        onConfirm={() => work.promise}
        onCancel={cancel}
      />,
    );
    expect(screen.getByRole('dialog', { name: 'Disconnect this terminal?' })).toBeTruthy();
    const confirm = screen.getByRole('button', { name: 'Disconnect' });
    fireEvent.click(confirm);
    expect(confirm.getAttribute('aria-busy')).toBe('true');
    expect(confirm.hasAttribute('disabled')).toBe(true);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(cancel).not.toHaveBeenCalled();
    await act(async () => work.resolve());
    expect(confirm.getAttribute('aria-busy')).toBe('false');
  });
});

describe('ReasonDialog', () => {
  it('needs a reason; a chip fills it in and blank text does not count', async () => {
    const submit = vi.fn();
    render(
      <ReasonDialog
        title="Void bill 42"
        presets={['Wrong table', 'Guest left']}
        confirmLabel="Void bill"
        danger
        onSubmit={submit}
        onCancel={() => {}}
      />,
    );
    const confirm = screen.getByRole('button', { name: 'Void bill' });
    const field = screen.getByRole('textbox', { name: 'Reason' });
    expect(confirm.hasAttribute('disabled')).toBe(true);
    fireEvent.change(field, { target: { value: '   ' } });
    expect(confirm.hasAttribute('disabled')).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Guest left' }));
    expect((field as HTMLTextAreaElement).value).toBe('Guest left');
    expect(screen.getByRole('button', { name: 'Guest left' }).getAttribute('aria-pressed')).toBe('true');

    fireEvent.change(field, { target: { value: '  Printed twice by mistake ' } });
    await act(async () => fireEvent.click(confirm));
    expect(submit).toHaveBeenCalledWith('Printed twice by mistake');
  });

  it('says where the reason goes, backs out with "Go back", and holds 200 characters, not 200 UTF-16 units', async () => {
    const submit = vi.fn();
    const cancel = vi.fn();
    render(
      <ReasonDialog title="Cancel Dal Makhani?" presets={[]} confirmLabel="Cancel item" onSubmit={submit} onCancel={cancel}>
        {() => <p>Chosen above the reasons</p>}
      </ReasonDialog>,
    );
    const field = screen.getByRole('textbox', { name: 'Reason' }) as HTMLTextAreaElement;
    expect(screen.getByText('Chosen above the reasons')).toBeTruthy();
    expect(document.getElementById(field.getAttribute('aria-describedby')!)?.textContent).toBe('Saved in the audit log.');
    // An emoji is two UTF-16 units but one character.
    const reason = `${'मेहमान '.repeat(28)}😀😀😀😀😀`; // 196 + 5 characters
    fireEvent.change(field, { target: { value: reason } });
    expect(Array.from(field.value)).toHaveLength(200);
    expect(field.value.endsWith('😀😀😀😀')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Go back' }));
    expect(cancel).toHaveBeenCalledTimes(1);
  });
});
