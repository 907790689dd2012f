// Which order the settlement window is open for: any screen asks for it, the
// window's host reads it and closes it. Client state only.
import { create } from 'zustand';

export interface SettlementRequest {
  orderId: string;
  // Where the counter goes once the order is paid; null: it stays on the screen that asked.
  returnTo: string | null;
  // Open on the split choice first ("Split bill").
  focusSplit: boolean;
}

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

// The request outside React (tests, and callers that only look).
export function currentSettlementRequest(): SettlementRequest | null {
  return useSettlementStore.getState().request;
}
