// One pricing context cut down for each dish to the dish's own channel
// prices: the others can never apply to it, and handing the engine the
// menu's whole list with every dish priced would copy it each time.
import type { ChannelPrice, PricingContext } from './moneyRecords';

export class DishPricingContexts {
  private readonly byItem = new Map<string, ChannelPrice[]>();

  constructor(readonly context: PricingContext) {
    for (const entry of context.channelPrices) {
      const list = this.byItem.get(entry.menuItemId);
      if (list) list.push(entry);
      else this.byItem.set(entry.menuItemId, [entry]);
    }
  }

  of(menuItemId: string): PricingContext {
    return { ...this.context, channelPrices: this.byItem.get(menuItemId) ?? [] };
  }
}
