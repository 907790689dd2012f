// The outlet data loaded into the engine once, so that order totals do not
// pass the whole menu on every change of the cart.
import { freeOutletModel, loadOutletModel, outletOrderTotals } from './engine';
import type { CartDraftForTotals, OrderForTotals, OrderTotals, OutletBootstrap } from './totalsRecords';
import type { Instant } from './totals';

export interface OutletHandle {
  // `now` is the server-corrected time.
  orderTotals(
    order: OrderForTotals | null | undefined,
    draft: CartDraftForTotals | null | undefined,
    now: Instant,
  ): OrderTotals;
  // Releases the engine's copy; the handle cannot be used afterwards.
  dispose(): void;
}

export function loadOutlet(bootstrap: OutletBootstrap): OutletHandle {
  const handle = loadOutletModel(bootstrap);
  let disposed = false;
  return {
    orderTotals(order, draft, now) {
      if (disposed) throw new Error('This outlet data was disposed; load it again');
      return outletOrderTotals<OrderTotals>(handle, { order: order ?? null, draft: draft ?? null, now });
    },
    dispose() {
      if (disposed) return;
      disposed = true;
      freeOutletModel(handle);
    },
  };
}
