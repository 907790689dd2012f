// One line of a print document as HTML: the one piece that both the on-screen
// preview and the print dialog's page are made of.
import { qrSymbol } from './qrSymbol';
import { imageLineStyle, QR_SIZE_PX, qrLineStyle, textLineStyle } from './receiptStyle';
import type { PrintLine } from './receiptRecords';

interface ReceiptLineProps {
  line: PrintLine;
  widthChars: number;
}

function QrLine({ payload }: { payload: string }) {
  const symbol = qrSymbol(payload);
  // A payload no symbol can hold still shows, as text.
  if (!symbol) return <TextLine line={{ text: payload, align: 'center' }} />;
  return (
    <div className="receipt-line receipt-qr" style={qrLineStyle}>
      <svg
        data-qr=""
        role="img"
        aria-label="QR code"
        width={QR_SIZE_PX}
        height={QR_SIZE_PX}
        viewBox={`0 0 ${symbol.size} ${symbol.size}`}
        shapeRendering="crispEdges"
      >
        <rect width={symbol.size} height={symbol.size} fill="#ffffff" />
        <path d={symbol.path} fill="#000000" />
      </svg>
    </div>
  );
}

function TextLine({ line }: { line: PrintLine }) {
  // An empty line keeps its height with one space.
  return (
    <div className="receipt-line" style={textLineStyle(line)}>
      {line.text || ' '}
    </div>
  );
}

export function ReceiptLine({ line, widthChars }: ReceiptLineProps) {
  if (line.qr) return <QrLine payload={line.text} />;
  if (line.image) return <img className="receipt-line receipt-image" src={line.text} alt="" style={imageLineStyle} />;
  if (line.divider) return <TextLine line={{ text: '-'.repeat(widthChars) }} />;
  return <TextLine line={line} />;
}
