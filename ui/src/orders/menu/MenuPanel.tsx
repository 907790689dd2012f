// The left half of the billing screen.
import type { MenuPanelProps } from './menuPanelProps';

export function MenuPanel(props: MenuPanelProps) {
  void props; // interface only: the real panel lands with its own branch
  return null;
}
