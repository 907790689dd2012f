// Which order the settlement dialog is open for: the screen that asked, and
// where it returns. Null while no settlement is open.
import { create } from 'zustand';

export interface SettlementRequest {
  orderId: string;
  // The route the counter returns to once the order is settled.
  backTo: string;
  // Open on the split choice first ("Split bill").
  startOnSplit: boolean;
}

interface SettlementRequestState {
  request: SettlementRequest | null;
}

export const useSettlementRequest = create<SettlementRequestState>(() => ({ request: null }));

export function requestSettlement(request: SettlementRequest): void {
  useSettlementRequest.setState({ request });
}

export function closeSettlement(): void {
  useSettlementRequest.setState({ request: null });
}
