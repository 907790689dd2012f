// Which order the settlement window is open for: any screen asks for it, the
// window's host reads it and closes it. Client state only.
import { create } from 'zustand';

export interface SettlementRequest {
  orderId: string;
  // Where the window goes when it closes; null: it stays on the screen that asked.
  backTo: string | null;
  startOnSplit: boolean;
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
