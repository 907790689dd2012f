// The key list of the Help menu.
import { SHORTCUTS, type ShortcutName } from '../components/constants';

export const SHORTCUT_HELP: Readonly<Record<ShortcutName, string>> = Object.freeze({
  search: 'Search dishes',
  saveKot: 'Send KOT to the kitchen',
  generateBill: 'Print the bill',
  settle: 'Settle (take payment)',
  ncKot: 'No charge',
});

export interface KeyHelpLine {
  key: string;
  text: string;
}

export const KEY_HELP_LINES: readonly KeyHelpLine[] = [
  ...(Object.keys(SHORTCUTS) as ShortcutName[]).map((name) => ({ key: SHORTCUTS[name], text: SHORTCUT_HELP[name] })),
  { key: 'Esc', text: 'Close / go back' },
];
