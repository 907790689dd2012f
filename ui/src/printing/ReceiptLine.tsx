// One line of a print document as HTML: the one piece that both the on-screen
// preview and the print dialog's page are made of.
import { qrSymbol } from './qrSymbol';
import { QrSymbolSvg } from './QrSymbolSvg';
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
      <QrSymbolSvg symbol={symbol} side={QR_SIZE_PX} label="QR code" />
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
