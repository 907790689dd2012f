// What the dynamic UPI panel takes beyond every mode panel's props: the rows
// waiting on the counter (saved before the QR is made for the rest) and the
// customer display's payment calls. All optional, so a payment panel that
// passes only the shared props still works.
import type { Invoice } from '../../../cloud/records/orderRecords';
import type { ModePanelProps, PaymentRow } from './modePanelProps';

export interface UpiDisplay {
  showWaiting(amount: number, qrString: string | null, imageUrl: string | null): void;
  showPaid(amount: number): void;
  clear(): void;
}

export interface UpiPanelProps extends ModePanelProps {
  // The rows collected and not yet sent, in the order they were added.
  waitingRows?: readonly PaymentRow[];
  // One waiting row was saved on the bill: take it off the list and take the updated bill.
  onRowSaved?(row: PaymentRow, invoice: Invoice): void;
  display?: UpiDisplay;
}
