// The UPI QR as the guest scans it: the provider's picture when there is
// one, else the payment link drawn on white.
import { qrSymbol } from '../../../printing/qrSymbol';
import { QrSymbolSvg } from '../../../printing/QrSymbolSvg';
import type { UpiQr } from '../../../cloud/api/billingRecords';
import { qrPicture } from './upiRules';

export const UPI_QR_SIZE_PX = 288;
const QR_LABEL = 'UPI QR code';

export function UpiQrPicture({ qr }: { qr: Pick<UpiQr, 'imageUrl' | 'qrString'> }) {
  const picture = qrPicture(qr);
  if ('imageUrl' in picture) {
    return <img className="upi-qr__picture" src={picture.imageUrl} alt={QR_LABEL} width={UPI_QR_SIZE_PX} height={UPI_QR_SIZE_PX} />;
  }
  const symbol = qrSymbol(picture.qrString);
  if (!symbol) return <p className="upi-qr__payload">{picture.qrString}</p>;
  return <QrSymbolSvg className="upi-qr__picture" symbol={symbol} side={UPI_QR_SIZE_PX} label={QR_LABEL} />;
}
