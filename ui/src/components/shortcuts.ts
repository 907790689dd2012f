// Keyboard shortcuts: a screen binds handlers to key combinations while it
// is shown. Combinations read "mod+alt+shift+key" with the parts present.
import { useEffect, useRef } from 'react';
import { hasCommandModifier, isFunctionKey, isPressableTarget, isTextEntryTarget } from './keyboard';
import { useOwnsKeys } from './layers';

type ComboKeyEvent = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

export type ShortcutHandler = (event: KeyboardEvent) => void;
export type ShortcutBindings = Readonly<Record<string, ShortcutHandler | undefined>>;

const isSingleCharacter = (key: string) => [...key].length === 1;

export function shortcutCombo(event: ComboKeyEvent): string {
  const single = isSingleCharacter(event.key);
  const parts: string[] = [];
  if (event.ctrlKey || event.metaKey) parts.push('mod');
  if (event.altKey) parts.push('alt');
  // Shift with a character is already in the character ("A", "!").
  if (event.shiftKey && !single) parts.push('shift');
  parts.push(single ? event.key.toLowerCase() : event.key);
  return parts.join('+');
}

// In a field, typed text stays with the field; function keys, Escape and
// command combinations still reach the screen (F2 in the dish search sends the KOT).
export function reachesShortcutsWhileTyping(event: ComboKeyEvent): boolean {
  return isFunctionKey(event.key) || event.key === 'Escape' || hasCommandModifier(event);
}

export function shortcutHandlerFor(event: KeyboardEvent, bindings: ShortcutBindings): ShortcutHandler | undefined {
  if (isTextEntryTarget(event.target) && !reachesShortcutsWhileTyping(event)) return undefined;
  // Enter on a focused button presses that button.
  if (event.key === 'Enter' && isPressableTarget(event.target)) return undefined;
  return bindings[shortcutCombo(event)];
}

export interface ShortcutOptions {
  enabled?: boolean;
}

// Binds while the calling screen is shown; the latest handlers always run.
// The keys act only while the caller's layer is on top: a screen's keys do
// nothing under an open dialog, pop-over or guide; a dialog's own keys work.
export function useShortcuts(bindings: ShortcutBindings, { enabled = true }: ShortcutOptions = {}): void {
  const latest = useRef(bindings);
  latest.current = bindings;
  const ownsKeys = useOwnsKeys();
  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented || !ownsKeys()) return;
      const handler = shortcutHandlerFor(event, latest.current);
      if (!handler) return;
      event.preventDefault();
      handler(event);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [enabled, ownsKeys]);
}
