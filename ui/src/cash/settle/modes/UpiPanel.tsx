// The dynamic UPI QR of a bill, with its fallbacks: the restaurant's UPI ID
// saved here when it is missing, and the cashier's own confirmation of a
// payment on the restaurant's own QR.
import { errorMessage } from '../../../cloud/errors';
import { useOutletData } from '../../../cloud/outlet/outletData';
import { formatMoney } from '../../../money/format';
import { OwnQrConfirmation } from './OwnQrConfirmation';
import { ShownUpiQr } from './ShownUpiQr';
import { UpiIdForm } from './UpiIdForm';
import type { UpiPanelProps } from './upiPanelProps';
import { qrFailure } from './upiRules';
import { useUpiQr, type QrState } from './useUpiQr';
import './upiPanel.css';

export const NO_UPI_ID_TEXT =
  'The restaurant’s UPI ID is not saved yet, so no QR can be shown. The owner can add it: sign in here with the owner’s PIN, or Admin → Settings.';

interface QrPartProps {
  state: QrState;
  props: UpiPanelProps;
  qr: ReturnType<typeof useUpiQr>;
  outletHasVpa: boolean;
}

function QrPart({ state, props, qr, outletHasVpa }: QrPartProps) {
  const showQr = (
    <button type="button" className="button button--primary" disabled={props.balance <= 0} onClick={() => void qr.request()}>
      {`Show QR for ${formatMoney(props.balance)}`}
    </button>
  );
  switch (state.kind) {
    case 'requesting':
      return (
        <p className="upi-panel__lead" role="status">
          Creating the QR code…
        </p>
      );
    case 'shown':
      return <ShownUpiQr qr={state.qr} checking={qr.checking} onCheck={() => void qr.check()} addRow={qr.addRow} />;
    case 'failed':
      switch (qrFailure(outletHasVpa, props.hasPermission('CAN_MANAGE_SETTINGS'))) {
        case 'add-upi-id':
          return <UpiIdForm onSaved={() => void qr.request()} />;
        case 'no-upi-id':
          return <p className="upi-panel__lead">{NO_UPI_ID_TEXT}</p>;
        case 'error':
          return (
            <div className="upi-panel__failed">
              <p className="upi-panel__error" role="alert">
                {errorMessage(state.error)}
              </p>
              <button type="button" className="button button--primary" onClick={() => void qr.request()}>
                Try the QR again
              </button>
            </div>
          );
      }
      return null;
    case 'idle':
      return (props.waitingRows ?? []).length > 0 ? (
        <div className="upi-panel__waiting-rows">
          <p className="field__hint">The payments on the left are saved first. The QR is then made for the rest.</p>
          {showQr}
        </div>
      ) : (
        showQr
      );
  }
}

export function UpiPanel(props: UpiPanelProps) {
  const qr = useUpiQr(props);
  const outletHasVpa = useOutletData((state) => Boolean(state.data?.outlet.settings?.upiVpa));
  return (
    <div className="upi-panel">
      <QrPart state={qr.state} props={props} qr={qr} outletHasVpa={outletHasVpa} />
      <OwnQrConfirmation balance={props.balance} disabled={qr.state.kind === 'requesting'} addRow={qr.addRow} />
    </div>
  );
}
