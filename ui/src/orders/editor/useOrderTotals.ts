// The order's totals through the engine, with the cart's lines priced in:
// an estimate while the cart has lines. The outlet is loaded into the engine
// once per outlet data.
import { useEffect, useMemo, useState } from 'react';
import type { OutletData } from '../../cloud/outlet/outletRecords';
import type { CartDraft, Order } from '../../cloud/records/orderRecords';
import { loadOutlet, type OutletHandle } from '../../money/outletModel';
import type { OrderForTotals, OrderTotals, OutletBootstrap } from '../../money/totalsRecords';

function useOutletHandle(data: OutletData): OutletHandle | null {
  const [handle, setHandle] = useState<OutletHandle | null>(null);
  useEffect(() => {
    let loaded: OutletHandle | null = null;
    try {
      loaded = loadOutlet(data as unknown as OutletBootstrap);
    } catch (error) {
      console.error('[ui] the outlet could not be loaded for totals', error);
    }
    setHandle(loaded);
    return () => loaded?.dispose();
  }, [data]);
  return handle;
}

export function useOrderTotals(data: OutletData, order: Order | null, draft: CartDraft | null, nowMs: number): OrderTotals | null {
  const handle = useOutletHandle(data);
  return useMemo(() => {
    if (!handle) return null;
    // A saved order carries its own header; only the cart's lines come on top.
    const cart = draft ? (order ? { lines: draft.lines } : draft) : null;
    try {
      return handle.orderTotals(order as OrderForTotals | null, cart, nowMs);
    } catch (error) {
      console.error('[ui] the order totals could not be worked out', error);
      return null;
    }
  }, [handle, order, draft, nowMs]);
}
