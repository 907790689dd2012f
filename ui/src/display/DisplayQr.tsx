// The QR the guest scans: the provider's picture when there is one, else the
// code drawn from the payload on white.
import { qrSymbol } from '../printing/qrSymbol';
import { useQrSide } from './qrSide';

function DrawnQr({ payload }: { payload: string }) {
  const side = useQrSide();
  const symbol = qrSymbol(payload);
  if (!symbol) return null;
  return (
    <svg
      className="cds-qr"
      role="img"
      aria-label="UPI QR code"
      width={side}
      height={side}
      viewBox={`0 0 ${symbol.size} ${symbol.size}`}
      shapeRendering="crispEdges"
    >
      <rect width={symbol.size} height={symbol.size} fill="#ffffff" />
      <path d={symbol.path} fill="#000000" />
    </svg>
  );
}

export function DisplayQr({ imageUrl, qrString }: { imageUrl: string | null; qrString: string | null }) {
  if (imageUrl) return <img className="cds-qr cds-qr--picture" src={imageUrl} alt="UPI QR code" />;
  return qrString ? <DrawnQr payload={qrString} /> : null;
}
