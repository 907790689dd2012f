// The payment of one bill: its summary, the rows collected in any mix of
// modes, and the settle call once they cover the balance.
import { useRef, useState } from 'react';
import { PressedButtons } from '../../components/PressedButtons';
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { useOutletData } from '../../cloud/outlet/outletData';
import { paymentModes, type PaymentMode } from '../../cloud/records/orderEnums';
import type { Invoice, Order } from '../../cloud/records/orderRecords';
import { BillSummary } from './BillSummary';
import { AggregatorPanel } from './modes/AggregatorPanel';
import { AmountPanel } from './modes/AmountPanel';
import { CashPanel } from './modes/CashPanel';
import { DuesPanel } from './modes/DuesPanel';
import type { ModePanelProps, PaymentRow } from './modes/modePanelProps';
import { RoomPanel } from './modes/RoomPanel';
import { UpiPanel } from './modes/UpiPanel';
import type { UpiDisplay } from './modes/upiPanelProps';
import { clearUpiOnDisplay, showUpiPaidOnDisplay, showUpiQrOnDisplay } from '../../display/publisher';
import { WalletPanel } from './modes/WalletPanel';
import { firstMode, offeredModes } from './modesOffered';
import { balanceOf, suggestedShare } from './paymentMath';
import type { SettlementEnvironment } from './settlementProps';

// What the guest's screen shows of a UPI payment.
const customerDisplay: UpiDisplay = {
  showWaiting: (amount, qrString, imageUrl) => showUpiQrOnDisplay({ amount, qrString, imageUrl }),
  showPaid: showUpiPaidOnDisplay,
  clear: clearUpiOnDisplay,
};

export const NO_SETTLE_PERMISSION_TEXT =
  'You can print bills but not take payments. Ask a cashier to settle this bill.';

export interface PaymentPanelProps {
  order: Order;
  bill: Invoice;
  environment: SettlementEnvironment;
  onBillPaid(invoice: Invoice, changeDue: number): void;
  onBillChanged(invoice: Invoice): void;
  // The settle call was refused: the order is read again.
  reloadOrder(): void;
}

function ModePanel({ mode, props }: { mode: PaymentMode; props: ModePanelProps }) {
  switch (mode) {
    case 'CASH':
      return <CashPanel {...props} />;
    case 'UPI_DYNAMIC':
      return <UpiPanel key={props.invoice.id} {...props} display={customerDisplay} />;
    case 'CARD_EDC':
    case 'GIFT_VOUCHER':
      return <AmountPanel {...props} mode={mode} />;
    case 'CORPORATE_CREDIT':
      return <DuesPanel {...props} />;
    case 'ROOM_POST':
      return <RoomPanel {...props} />;
    case 'LOYALTY_WALLET':
      return <WalletPanel {...props} />;
    case 'AGGREGATOR_PREPAID':
      return <AggregatorPanel {...props} />;
    default:
      return null;
  }
}

export function PaymentPanel(props: PaymentPanelProps) {
  if (!props.environment.hasPermission('CAN_SETTLE_BILL')) {
    return (
      <p className="settle-notice" role="alert">
        {NO_SETTLE_PERMISSION_TEXT}
      </p>
    );
  }
  return <PaymentTaking {...props} />;
}

function PaymentTaking({ order, bill, environment, onBillPaid, onBillChanged, reloadOrder }: PaymentPanelProps) {
  const accepted = useOutletData((state) => state.data?.paymentModes);
  const offered = offeredModes({ order, accepted, hasPermission: environment.hasPermission, hasFeature: environment.hasFeature });
  const [chosen, setChosen] = useState<PaymentMode | null>(null);
  const mode = chosen && offered.includes(chosen) ? chosen : firstMode(order, offered);
  const [rows, setRowsState] = useState<PaymentRow[]>([]);
  // The rows as last set, for panels that save one and add another at once.
  const latestRows = useRef<PaymentRow[]>([]);
  const setRows = (change: (current: PaymentRow[]) => PaymentRow[]) => {
    latestRows.current = change(latestRows.current);
    setRowsState(latestRows.current);
  };
  const [settling, setSettling] = useState(false);
  const nextKey = useRef(0);
  const balance = balanceOf(bill, rows);
  const share = suggestedShare(bill, balance);

  const settle = async (all: PaymentRow[], added: string) => {
    setSettling(true);
    try {
      const answer = await cloudApi.billing.settle(bill.id, { payments: all.map((row) => row.payment), openDrawer: true });
      onBillPaid(answer.invoice, answer.changeDue);
    } catch (error) {
      reportMutationError(error);
      reloadOrder();
      setRows((current) => current.filter((row) => row.key !== added));
    } finally {
      setSettling(false);
    }
  };

  const addRow = (row: Omit<PaymentRow, 'key'>) => {
    if (settling) return;
    nextKey.current += 1;
    const added: PaymentRow = { ...row, key: `row-${nextKey.current}` };
    const all = [...latestRows.current, added];
    setRows(() => all);
    if (balanceOf(bill, all) <= 0) void settle(all, added.key);
  };

  const panelProps: ModePanelProps = {
    order,
    invoice: bill,
    balance,
    share,
    addRow,
    onBillPaid,
    onInvoiceChanged: onBillChanged,
    hasPermission: environment.hasPermission,
    settling,
    waitingRows: rows,
    onRowSaved: (key, invoice) => {
      setRows((current) => current.filter((row) => row.key !== key));
      onBillChanged(invoice);
    },
  };

  return (
    <div className="payment-panel">
      <BillSummary
        bill={bill}
        rows={rows}
        balance={balance}
        settling={settling}
        onRemove={(key) => setRows((current) => current.filter((row) => row.key !== key))}
      />
      <section className="payment-panel__modes" aria-label="Payment">
        <PressedButtons<PaymentMode>
          className="segmented payment-panel__mode-list"
          groupLabel="Payment mode"
          values={offered}
          current={mode}
          text={paymentModes.label}
          onPress={setChosen}
        />
        {mode && (
          <ModePanel
            // Every panel but the UPI QR starts afresh when the balance moves.
            key={mode === 'UPI_DYNAMIC' ? mode : `${mode}:${balance}`}
            mode={mode}
            props={panelProps}
          />
        )}
      </section>
    </div>
  );
}
