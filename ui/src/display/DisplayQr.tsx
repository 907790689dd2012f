// The QR the guest scans: the provider's picture when there is one, else the
// code drawn from the payload on white.
import { useMemo } from 'react';
import { qrSymbol } from '../printing/qrSymbol';
import { QrSymbolSvg } from '../printing/QrSymbolSvg';
import { useQrSide } from './qrSide';

function DrawnQr({ payload }: { payload: string }) {
  const side = useQrSide();
  const symbol = useMemo(() => qrSymbol(payload), [payload]); // not encoded again on a resize
  if (!symbol) return null;
  return <QrSymbolSvg className="cds-qr" symbol={symbol} side={side} label="UPI QR code" />;
}

export function DisplayQr({ imageUrl, qrString }: { imageUrl: string | null; qrString: string | null }) {
  if (imageUrl) return <img className="cds-qr cds-qr--picture" src={imageUrl} alt="UPI QR code" />;
  return qrString ? <DrawnQr payload={qrString} /> : null;
}
