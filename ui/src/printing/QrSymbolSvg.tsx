// A QR symbol as SVG, dark modules on white at any side in pixels: the
// receipt's QR line and the customer display's code to pay with.
import type { QrSymbol } from './qrSymbol';

interface QrSymbolSvgProps {
  symbol: QrSymbol;
  side: number;
  label: string;
  className?: string;
}

export function QrSymbolSvg({ symbol, side, label, className }: QrSymbolSvgProps) {
  return (
    <svg
      data-qr=""
      className={className}
      role="img"
      aria-label={label}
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
