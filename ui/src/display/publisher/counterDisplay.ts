// The counter window's one publisher, made on first use and dropped when
// closed (a sign-in ending, offline billing); the next use starts afresh.
import type { DisplayCart, DisplayState } from '../displayState';
import { createDisplayPublisher, type DisplayPublisher } from './displayPublisher';

let current: DisplayPublisher | null = null;

function publisher(): DisplayPublisher {
  current ??= createDisplayPublisher();
  return current;
}

export function publishToDisplay(part: Partial<DisplayState>): void {
  publisher().publish(part);
}

// Takes a part away only from a display that is being fed: clearing never opens the channel.
export function clearOnDisplay(part: 'cart' | 'payment' | 'brand'): void {
  current?.publish({ [part]: null });
}

export function publishDisplayCart(cart: DisplayCart | null): void {
  if (cart === null) clearOnDisplay('cart');
  else publishToDisplay({ cart });
}

export function showPaidOnDisplay(amount: number): void {
  publisher().showPaid(amount);
}

// Sends the all-empty state (the display falls back to its idle view) and closes the channel.
export function closeCustomerDisplay(): void {
  current?.close();
  current = null;
}
