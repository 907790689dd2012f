// What every move dialog is opened with, from the floor or the order editor.
import type { Order } from '../../cloud/records/orderRecords';

export interface MoveSource {
  orderId: string;
  tableId: string;
  // How the opener names the order: "Table T4" from the floor.
  label: string;
}

export interface MoveDialogProps {
  source: MoveSource;
  onClose(): void;
  // After a success, with the order the service answered; the dialog has closed.
  onDone?(order: Order): void;
}
