// The cart's lines priced in the order's pricing context, each line once:
// adding a dish to a long cart prices the new line, not all of them again.
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { CartLine } from '../../cloud/records/orderRecords';
import { DishPricingContexts } from '../../money/dishPricingContexts';
import type { PricingContext } from '../../money/moneyRecords';
import { linePrice } from '../../money/pricing';

export interface PricedCartLine {
  line: CartLine;
  amount: number;
}

// A cart's lines keep their identity until they change, so a line changed
// (its quantity, its choices) is a new object and is priced again.
export class CartLinePrices {
  private readonly contexts: DishPricingContexts;
  private readonly priced = new WeakMap<CartLine, PricedCartLine>();

  constructor(
    context: PricingContext,
    private readonly index: MenuIndex,
  ) {
    this.contexts = new DishPricingContexts(context);
  }

  of(line: CartLine): PricedCartLine {
    let entry = this.priced.get(line);
    if (!entry) {
      entry = { line, amount: this.amountOf(line) };
      this.priced.set(line, entry);
    }
    return entry;
  }

  // A dish no longer on the menu, or a line the engine refuses, counts 0.
  private amountOf(line: CartLine): number {
    const item = this.index.itemsById.get(line.menuItemId);
    try {
      const groups = (item?.modifierGroupIds ?? []).flatMap((id) => this.index.modifierGroups.get(id) ?? []);
      return linePrice(line, item, groups, this.contexts.of(line.menuItemId)).amount;
    } catch {
      return 0;
    }
  }
}
