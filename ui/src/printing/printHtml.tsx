// The page that the print dialog prints: every document on a sheet of its own,
// as one standalone HTML document.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ReceiptPage } from './ReceiptPage';
import type { PrintDocument } from './receiptRecords';

function PrintSheets({ documents }: { documents: readonly PrintDocument[] }) {
  return documents.map((printDocument, index) => (
    <div
      key={index}
      className="receipt-sheet"
      style={index < documents.length - 1 ? { breakAfter: 'page' } : undefined}
    >
      <ReceiptPage printDocument={printDocument} variant="print" />
    </div>
  ));
}

// Rendered in the page itself (React's server renderer would only add weight).
// Call it outside React's own rendering, from an event or the print queue, where
// flushSync can draw at once.
function sheetsMarkup(documents: readonly PrintDocument[]): string {
  const container = document.createElement('div');
  const root = createRoot(container);
  try {
    flushSync(() => root.render(<PrintSheets documents={documents} />));
    return container.innerHTML;
  } finally {
    root.unmount();
  }
}

export function widestPaperMm(documents: readonly PrintDocument[]): number {
  return documents.reduce((widest, printDocument) => Math.max(widest, printDocument.paperWidthMm), 0);
}

export function printPageHtml(documents: readonly PrintDocument[]): string {
  const style =
    '@page{margin:0}' + `html,body{margin:0;padding:0;background:#ffffff}body{width:${widestPaperMm(documents)}mm}`;
  return (
    '<!doctype html><html><head><meta charset="utf-8"><title>Print</title>' +
    `<style>${style}</style></head><body>${sheetsMarkup(documents)}</body></html>`
  );
}
