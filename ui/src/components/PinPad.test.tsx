// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PinPad } from './PinPad';

let now = 0;
const clock = () => now;

function Harness(props: { disabled?: boolean; submitBlocked?: boolean; onPin?: (pin: string) => void; onCard?: (uid: string) => void }) {
  const [digits, setDigits] = useState('');
  return (
    <>
      <input aria-label="Dish search" />
      <PinPad
        digits={digits}
        onDigitsChange={setDigits}
        onSubmitPin={props.onPin ?? (() => {})}
        onSubmitCard={props.onCard ?? (() => {})}
        disabled={props.disabled}
        submitBlocked={props.submitBlocked}
        clock={clock}
      />
    </>
  );
}

// Types on the physical keyboard, `gapMs` between keys.
function typeKeys(keys: string, gapMs: number, target: Window | Element = window) {
  for (const key of keys) {
    now += gapMs;
    fireEvent.keyDown(target, { key });
  }
}

function pressEnter(afterMs: number, target: Window | Element = window) {
  now += afterMs;
  fireEvent.keyDown(target, { key: 'Enter' });
}

const dots = () => screen.getByRole('img').getAttribute('aria-label');

afterEach(cleanup);

describe('PinPad', () => {
  it('takes four digits and ignores a fifth', () => {
    render(<Harness />);
    typeKeys('12345', 300);
    expect(dots()).toBe('4 of 4 digits entered');
  });

  it('submits on Enter only with four digits', () => {
    const onPin = vi.fn();
    render(<Harness onPin={onPin} />);
    typeKeys('123', 300);
    pressEnter(300);
    expect(onPin).not.toHaveBeenCalled();
    typeKeys('4', 300);
    pressEnter(300);
    expect(onPin).toHaveBeenCalledWith('1234');
  });

  it('signs in with the card when a reader types, with the PIN when a person does', () => {
    const onPin = vi.fn();
    const onCard = vi.fn();
    render(<Harness onPin={onPin} onCard={onCard} />);
    typeKeys('0451A7C2', 20);
    pressEnter(30);
    expect(onCard).toHaveBeenCalledWith('0451A7C2');
    expect(onPin).not.toHaveBeenCalled();
    expect(dots()).toBe('0 of 4 digits entered');

    now += 1000;
    typeKeys('0451A7C2', 250);
    pressEnter(250);
    expect(onCard).toHaveBeenCalledTimes(1);
    expect(onPin).toHaveBeenCalledWith('0451');
  });

  it('uses the on-screen keypad: digits, Backspace and Clear', () => {
    render(<Harness />);
    for (const key of ['7', '0', '3']) fireEvent.click(screen.getByRole('button', { name: key }));
    expect(dots()).toBe('3 of 4 digits entered');
    fireEvent.click(screen.getByRole('button', { name: 'Backspace' }));
    expect(dots()).toBe('2 of 4 digits entered');
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(dots()).toBe('0 of 4 digits entered');
    typeKeys('12', 300);
    fireEvent.keyDown(window, { key: 'Backspace' });
    expect(dots()).toBe('1 of 4 digits entered');
  });

  it.each([
    { name: 'typed into a text field', event: { key: '5' }, inField: true },
    { name: 'with Ctrl held', event: { key: '5', ctrlKey: true }, inField: false },
    { name: 'with Alt held', event: { key: '5', altKey: true }, inField: false },
  ])('leaves keys alone $name', ({ event, inField }) => {
    render(<Harness />);
    fireEvent.keyDown(inField ? screen.getByRole('textbox', { name: 'Dish search' }) : window, event);
    expect(dots()).toBe('0 of 4 digits entered');
  });

  it('takes no digits while disabled and submits nothing while blocked', () => {
    const onPin = vi.fn();
    const { unmount } = render(<Harness disabled onPin={onPin} />);
    typeKeys('1234', 300);
    fireEvent.click(screen.getByRole('button', { name: '5' }));
    expect(dots()).toBe('0 of 4 digits entered');
    unmount();

    render(<Harness submitBlocked onPin={onPin} />);
    typeKeys('1234', 300);
    pressEnter(300);
    expect(dots()).toBe('4 of 4 digits entered');
    expect(onPin).not.toHaveBeenCalled();
  });
});
