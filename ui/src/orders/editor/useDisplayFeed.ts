// What the guest's screen shows while this order is on the counter: the
// order's items, the cart as it is priced here, and the running totals.
import { useMemo } from 'react';
import type { MenuIndex } from '../../cloud/outlet/menuIndex';
import type { Order } from '../../cloud/records/orderRecords';
import { buildDisplayCart, useCustomerDisplayCart } from '../../display/publisher';
import type { OrderTotals } from '../../money/totalsRecords';
import type { PricedCartLine } from './cartLinePrices';
import { cartLineModifiers, cartLineName } from './lineDetails';

export function useDisplayFeed(
  label: string,
  order: Order | null,
  pricedLines: readonly PricedCartLine[],
  index: MenuIndex,
  totals: OrderTotals | null,
): void {
  const cart = useMemo(() => {
    if (!totals) return null;
    const lines = pricedLines.map(({ line, amount }) => {
      const { name, variant } = cartLineName(line, index);
      return {
        name,
        variantName: variant,
        modifierNames: cartLineModifiers(line, index).map((modifier) => modifier.name ?? ''),
        quantity: line.quantity,
        amount,
        isNc: line.isNc,
      };
    });
    return buildDisplayCart({ label, items: order?.items ?? null, lines, totals });
  }, [label, order, pricedLines, index, totals]);
  useCustomerDisplayCart(cart);
}
