// The price as a dish tile shows it, priced only when the tile is drawn.
import type { OutletMenuItem } from '../../cloud/outlet/outletRecords';
import { formatMoney, formatMoneyWhole } from '../../money/format';
import { toPaise } from '../../money/money';
import { DishPricingContexts } from '../../money/dishPricingContexts';
import type { PricingContext, TilePrice } from '../../money/moneyRecords';
import { tilePrice } from '../../money/pricing';

export interface TilePriceText {
  price: string; // "from ₹120", "₹99.50" or "Open price"
  struck: string | null; // the undiscounted price when it is higher
}

// Whole rupees without decimals ("₹120"), others with two ("₹99.50").
export function tileAmount(rupees: number): string {
  return toPaise(rupees) % 100 === 0 ? formatMoneyWhole(rupees) : formatMoney(rupees);
}

export function tilePriceText(item: OutletMenuItem, price: TilePrice | null): TilePriceText {
  if (item.isOpenPrice || !price) return { price: 'Open price', struck: null };
  const shown = tileAmount(price.price);
  return {
    price: price.from ? `from ${shown}` : shown,
    struck: price.original > price.price ? tileAmount(price.original) : null,
  };
}

// "<name>, <price>", or "<name>, open price".
export function tileAccessibleName(item: OutletMenuItem, text: TilePriceText): string {
  const name = item.name ?? '';
  return item.isOpenPrice ? `${name}, open price` : `${name}, ${text.price}`;
}

// Tile prices of one pricing context, each worked out once when its tile is
// first drawn.
export class TilePrices {
  private readonly contexts: DishPricingContexts;
  private readonly prices = new Map<string, TilePrice>();

  constructor(context: PricingContext) {
    this.contexts = new DishPricingContexts(context);
  }

  // null for an open-price dish, which shows no price.
  of(item: OutletMenuItem): TilePrice | null {
    if (item.isOpenPrice) return null;
    let price = this.prices.get(item.id);
    if (!price) {
      price = tilePrice(item, this.contexts.of(item.id));
      this.prices.set(item.id, price);
    }
    return price;
  }
}
