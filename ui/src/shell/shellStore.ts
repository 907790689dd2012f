// The counter's shared screen state: theme, notifications, printer health and
// which shell-level dialogs are open. Client state only; server data lives
// in the data cache.
import { create } from 'zustand';
import { DARK_THEME_CLASS, THEME_STORAGE_KEY } from '../components/theme';

export type Theme = 'light' | 'dark';
export type NotificationKind = 'online' | 'call' | 'approval' | 'system';
export type NotificationLevel = 'info' | 'success' | 'warning' | 'error';

export interface CounterNotification {
  id: string;
  kind: NotificationKind;
  level: NotificationLevel;
  title: string;
  body: string;
  link: string | null;
  at: number;
  read: boolean;
}

export const MAX_NOTIFICATIONS = 50;

interface ShellState {
  theme: Theme;
  notifications: CounterNotification[];
  notificationsOpen: boolean;
  printerSetup: boolean;
}

function currentTheme(): Theme {
  return typeof document !== 'undefined' && document.documentElement.classList.contains(DARK_THEME_CLASS)
    ? 'dark'
    : 'light';
}

export const useShellStore = create<ShellState>(() => ({
  theme: currentTheme(),
  notifications: [],
  notificationsOpen: false,
  printerSetup: false,
}));

let notificationNumber = 0;

export function notify(
  kind: NotificationKind,
  level: NotificationLevel,
  title: string,
  body: string,
  link: string | null = null,
  at: number = Date.now(),
): CounterNotification {
  notificationNumber += 1;
  const notification: CounterNotification = { id: `n${notificationNumber}`, kind, level, title, body, link, at, read: false };
  useShellStore.setState((state) => ({
    notifications: [notification, ...state.notifications].slice(0, MAX_NOTIFICATIONS),
  }));
  return notification;
}

export function setNotificationsOpen(open: boolean): void {
  useShellStore.setState((state) => ({
    notificationsOpen: open,
    // Closing the drawer counts as having seen everything in it.
    notifications: open ? state.notifications : state.notifications.map((item) => (item.read ? item : { ...item, read: true })),
  }));
}

export function clearNotifications(): void {
  useShellStore.setState({ notifications: [] });
}

export function setPrinterSetupOpen(open: boolean): void {
  useShellStore.setState({ printerSetup: open });
}

export function setTheme(theme: Theme, root: Element = document.documentElement): void {
  root.classList.toggle(DARK_THEME_CLASS, theme === 'dark');
  try {
    window.localStorage.setItem(THEME_STORAGE_KEY, theme);
  } catch {
    // storage blocked: the theme holds until the window closes
  }
  useShellStore.setState({ theme });
}

export function toggleTheme(): void {
  setTheme(useShellStore.getState().theme === 'dark' ? 'light' : 'dark');
}
