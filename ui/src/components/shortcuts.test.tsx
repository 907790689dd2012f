// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Dialog } from './Dialog';
import { shortcutCombo, useShortcuts, type ShortcutBindings } from './shortcuts';

describe('shortcutCombo', () => {
  it.each([
    { keys: { key: 'F2' }, combo: 'F2' },
    { keys: { key: 'K' }, combo: 'k' },
    { keys: { key: 'K', shiftKey: true }, combo: 'k' }, // Shift is part of the character
    { keys: { key: '!', shiftKey: true }, combo: '!' },
    { keys: { key: 'F4', shiftKey: true }, combo: 'shift+F4' },
    { keys: { key: 's', ctrlKey: true }, combo: 'mod+s' },
    { keys: { key: 's', metaKey: true }, combo: 'mod+s' },
    { keys: { key: 'ArrowDown', ctrlKey: true, altKey: true, shiftKey: true }, combo: 'mod+alt+shift+ArrowDown' },
    { keys: { key: 'Escape' }, combo: 'Escape' },
  ])('$combo', ({ keys, combo }) => {
    expect(shortcutCombo({ ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...keys })).toBe(combo);
  });
});

function Screen({ bindings }: { bindings: ShortcutBindings }) {
  useShortcuts(bindings);
  return (
    <>
      <input aria-label="Search dishes" />
      <textarea aria-label="Kitchen note" />
      <select aria-label="Waiter">
        <option>Ravi</option>
      </select>
      <div aria-label="Note pad" contentEditable suppressContentEditableWarning role="textbox" />
      <input type="checkbox" aria-label="Hold course" />
      <button type="button">Pay</button>
    </>
  );
}

afterEach(cleanup);

describe('useShortcuts while typing', () => {
  const fields = ['Search dishes', 'Kitchen note', 'Waiter', 'Note pad'];

  it.each([
    { press: { key: 'F2' }, combo: 'F2', runs: true },
    { press: { key: 'Escape' }, combo: 'Escape', runs: true },
    { press: { key: 'k', ctrlKey: true }, combo: 'mod+k', runs: true },
    { press: { key: 'b', altKey: true }, combo: 'alt+b', runs: true },
    { press: { key: 'k' }, combo: 'k', runs: false },
    { press: { key: 'Enter' }, combo: 'Enter', runs: false },
  ])('in a text field, $combo runs its handler: $runs', ({ press, combo, runs }) => {
    const handler = vi.fn();
    render(<Screen bindings={{ [combo]: handler }} />);
    for (const name of fields) {
      const field = name === 'Waiter' ? screen.getByRole('combobox', { name }) : screen.getByRole('textbox', { name });
      const event = fireEvent.keyDown(field, press);
      // fireEvent answers false when the default was prevented.
      expect(event).toBe(!runs);
    }
    expect(handler).toHaveBeenCalledTimes(runs ? fields.length : 0);
  });

  it('outside text fields every bound key runs and loses its default; unbound keys keep theirs', () => {
    const letter = vi.fn();
    render(<Screen bindings={{ k: letter }} />);
    expect(fireEvent.keyDown(screen.getByRole('checkbox', { name: 'Hold course' }), { key: 'k' })).toBe(false);
    expect(fireEvent.keyDown(screen.getByRole('button', { name: 'Pay' }), { key: 'k' })).toBe(false);
    expect(fireEvent.keyDown(document.body, { key: 'j' })).toBe(true);
    expect(letter).toHaveBeenCalledTimes(2);
  });

  it('a screen\'s keys pause while a dialog is open over it', () => {
    const sendKot = vi.fn();
    function Editor({ dialog }: { dialog: boolean }) {
      useShortcuts({ F2: sendKot });
      return dialog ? <Dialog title="Discount" onClose={() => {}} /> : null;
    }
    const { rerender } = render(<Editor dialog />);
    fireEvent.keyDown(document.body, { key: 'F2' });
    expect(sendKot).not.toHaveBeenCalled();
    rerender(<Editor dialog={false} />);
    fireEvent.keyDown(document.body, { key: 'F2' });
    expect(sendKot).toHaveBeenCalledTimes(1);
  });

  it('leaves Escape to an open dialog, and has it again once the dialog is closed', () => {
    const goBack = vi.fn();
    function Editor() {
      const [open, setOpen] = useState(true);
      useShortcuts({ Escape: goBack });
      return open ? <Dialog title="Discount" onClose={() => setOpen(false)} /> : null;
    }
    render(<Editor />);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(goBack).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(goBack).toHaveBeenCalledTimes(1);
  });

  it('stops when the screen is no longer shown and always calls the latest handler', () => {
    const first = vi.fn();
    const second = vi.fn();
    const { rerender, unmount } = render(<Screen bindings={{ F8: first }} />);
    rerender(<Screen bindings={{ F8: second }} />);
    fireEvent.keyDown(document.body, { key: 'F8' });
    unmount();
    fireEvent.keyDown(document.body, { key: 'F8' });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledTimes(1);
  });
});
