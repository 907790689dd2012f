import { Moon, Sun } from 'lucide-react';
import { toggleTheme, useShellStore } from '../shellStore';

export function ThemeButton() {
  const dark = useShellStore((state) => state.theme === 'dark');
  const name = dark ? 'Switch to light mode' : 'Switch to dark mode';
  return (
    <button type="button" className="top-bar__button" aria-label={name} title={name} onClick={toggleTheme}>
      {dark ? <Sun size={20} aria-hidden /> : <Moon size={20} aria-hidden />}
    </button>
  );
}
