// The settlement dialog as it stands until payments are taken here: the
// order's name and what is due, and a way back to the order.
import { useQuery } from '@tanstack/react-query';
import { Dialog } from '../../components/Dialog';
import { orderQuery } from '../../cloud/queries/orderQueries';
import type { Order } from '../../cloud/records/orderRecords';
import { formatMoney } from '../../money/format';
import { closeSettlement, useSettlementRequest, type SettlementRequest } from './settlementRequest';

export interface SettlementPanelProps {
  // The order's short name, as the order screens give it.
  label(order: Order): string;
}

function OpenSettlement({ request, label }: SettlementPanelProps & { request: SettlementRequest }) {
  const order = useQuery(orderQuery(request.orderId)).data;
  return (
    <Dialog
      title={order ? `Settle ${label(order)}` : 'Settle'}
      onClose={closeSettlement}
      footer={
        <button type="button" className="button button--quiet" onClick={closeSettlement}>
          Close
        </button>
      }
    >
      <p className="settlement-panel__total">
        Grand total <strong>{formatMoney(order?.grandTotal)}</strong>
      </p>
    </Dialog>
  );
}

export function SettlementPanel({ label }: SettlementPanelProps) {
  const request = useSettlementRequest();
  return request ? <OpenSettlement request={request} label={label} /> : null;
}
