// A print document as a paper-wide page: the bill or KOT preview on screen, and
// each sheet of the print dialog's page.
import { ReceiptLine } from './ReceiptLine';
import { pageStyle, type ReceiptVariant } from './receiptStyle';
import type { PrintDocument } from './receiptRecords';

interface ReceiptPageProps {
  printDocument: PrintDocument;
  variant?: ReceiptVariant;
}

export function ReceiptPage({ printDocument, variant = 'screen' }: ReceiptPageProps) {
  return (
    <div className="receipt-page" style={pageStyle(printDocument, variant)}>
      {printDocument.lines.map((line, index) => (
        // The lines never move: their place is their identity.
        <ReceiptLine key={index} line={line} widthChars={printDocument.widthChars} />
      ))}
    </div>
  );
}
