// Dishes that cannot go into the cart with one tap: something must be chosen first.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';

export function dishNeedsDialog(dish: OutletMenuItem): boolean {
  return (
    Boolean(dish.isOpenPrice) ||
    Boolean(dish.isWeighable) ||
    (dish.modifierGroupIds?.length ?? 0) > 0 ||
    (dish.variants ?? []).some((variant) => variant.isActive !== false)
  );
}
