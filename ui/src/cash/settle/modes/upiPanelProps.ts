// What the dynamic UPI panel takes beyond every mode panel's props: the
// customer display's payment calls. Optional, so a payment panel that passes
// only the shared props still works.
import type { ModePanelProps } from './modePanelProps';

export interface UpiDisplay {
  showWaiting(amount: number, qrString: string | null, imageUrl: string | null): void;
  showPaid(amount: number): void;
  clear(): void;
}

export interface UpiPanelProps extends ModePanelProps {
  display?: UpiDisplay;
}
