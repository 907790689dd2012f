// The payment window's request: which order to settle and where to go back
// to afterwards. Any screen may ask; the window opens for it and closes with null.
import { create } from 'zustand';

export interface SettlementRequest { orderId: string; backTo: string | null; startOnSplit: boolean }

const useSettlementStore = create<{ request: SettlementRequest | null }>(() => ({ request: null }));

export function requestSettlement(request: SettlementRequest): void {
  useSettlementStore.setState({ request });
}

export function closeSettlement(): void {
  useSettlementStore.setState({ request: null });
}

export function useSettlementRequest(): SettlementRequest | null {
  return useSettlementStore((state) => state.request);
}
