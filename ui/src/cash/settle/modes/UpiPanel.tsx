// The dynamic UPI QR of a bill, with its fallbacks.
import type { ModePanelProps } from './modePanelProps';

export function UpiPanel(props: ModePanelProps) {
  void props; // interface only: the real panel lands with its own branch
  return null;
}
