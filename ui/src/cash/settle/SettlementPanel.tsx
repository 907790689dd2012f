// The settlement window while a screen has asked for one.
import { SettlementWindow } from './SettlementWindow';
import type { SettlementEnvironment } from './settlementProps';
import { useSettlementRequest } from './settlementRequest';

export type SettlementPanelProps = SettlementEnvironment;

export function SettlementPanel(props: SettlementPanelProps) {
  const request = useSettlementRequest();
  // A new order starts a new window: nothing collected for one order stays for the next.
  return request ? <SettlementWindow key={request.orderId} request={request} environment={props} /> : null;
}
