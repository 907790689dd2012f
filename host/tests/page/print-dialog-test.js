// Prints through the counter's own print-dialog transport (bundled beside
// this page by the smoke script) and says on the console how each request
// ended: ?requests=N requests one after the other, the first with a KOT and a
// bill with its UPI code on two sheets, the others with one KOT each.
import { printInDialog } from '/print-dialog.js';

const sheet = (lines) => ({ widthChars: 48, paperWidthMm: 80, lines, cut: 'PARTIAL', openDrawer: false, beep: false });
const kot = (number, dish) =>
  sheet([
    { text: `KOT ${number}`, align: 'center', bold: true, large: true },
    { text: 'Table 12 - Main kitchen' },
    { text: '-', divider: true },
    { text: dish },
  ]);
const bill = sheet([
  { text: 'TAX INVOICE', align: 'center', bold: true },
  { text: 'Bill B-0042' },
  { text: 'Grand total 336.00', align: 'right', bold: true },
  { text: 'upi://pay?pa=cafe@upi&pn=Cafe&am=336.00&cu=INR', qr: true, align: 'center' },
]);

// The host's word on each request, counted here before the transport hears
// it; a request that ended on the word has ended before the next timer runs
// (one ended by the transport's own ceiling has not).
let current = null;
window.addEventListener('pantrova-print-ended', (event) => {
  const request = current;
  request.hostWords += 1;
  request.printed = event.detail.printed;
  setTimeout(() => (request.endedOnHostWord ??= request.ended));
});

const requests = Number(new URLSearchParams(location.search).get('requests') ?? '1');
const search = document.querySelector('input');
search.focus();
for (let n = 1; n <= requests; n += 1) {
  const documents = n === 1 ? [kot(7, '2 x Paneer Tikka'), bill] : [kot(6 + n, `1 x Dal Makhani ${n}`)];
  current = { hostWords: 0, ended: false, endedOnHostWord: null };
  let outcome;
  try {
    await printInDialog(documents);
    outcome = { ended: 'resolved' };
  } catch (error) {
    outcome = { ended: 'rejected', error: String(error?.message ?? error) };
  }
  current.ended = true;
  await new Promise((resolve) => setTimeout(resolve));
  outcome.hostWords = current.hostWords;
  outcome.printed = current.printed;
  outcome.endedOnHostWord = current.endedOnHostWord;
  outcome.focusBack = document.activeElement === search;
  outcome.framesLeft = document.querySelectorAll('iframe').length;
  console.log(`SMOKE print_request ${n} ${JSON.stringify(outcome)}`);
}
