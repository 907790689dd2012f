// The order editor's cart on the customer display: sent whenever its content
// changes (not on every drawing), and taken away when the editor is left.
import { useEffect, useRef } from 'react';
import type { DisplayCart } from '../displayState';
import { publishDisplayCart } from './counterDisplay';

export function useCustomerDisplayCart(cart: DisplayCart | null): void {
  const latest = useRef(cart);
  latest.current = cart;
  const content = cart === null ? null : JSON.stringify(cart);
  useEffect(() => publishDisplayCart(latest.current), [content]);
  useEffect(() => () => publishDisplayCart(null), []);
}
