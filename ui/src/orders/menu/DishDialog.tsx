// The dish's choices before it goes into the cart, or a cart line changed.
import type { DishDialogProps } from './menuPanelProps';

export function DishDialog(props: DishDialogProps) {
  void props; // interface only: the real panel lands with its own branch
  return null;
}
