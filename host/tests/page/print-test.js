// Prints a KOT the way the counter does (an invisible frame of its own and
// that frame's print()) and says on the console what the page saw: when
// print() returned, the print events, and a failure told by the host.
const seen = [];
const note = (what) => {
  seen.push(what);
  console.log(`SMOKE print_event ${what}`);
};
window.addEventListener('pantrova-print-ended', (event) => note(`ended:${JSON.stringify(event.detail)}`));

const frame = document.createElement('iframe');
frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;opacity:0;pointer-events:none';
document.body.appendChild(frame);
const sheet = frame.contentDocument;
sheet.open();
sheet.write(`<!doctype html><html><head><title>Print</title>
  <style>@page { size: 80mm auto; margin: 0 } body { margin: 0; background: #fff; font: 14px sans-serif }</style></head>
  <body><h1>KOT 7</h1><p>2 x Paneer Tikka</p><p>Table 12 - Kitchen</p></body></html>`);
sheet.close();

const frameWindow = frame.contentWindow;
frameWindow.addEventListener('beforeprint', () => note('beforeprint'));
frameWindow.addEventListener('afterprint', () => note('afterprint'));

setTimeout(() => {
  note('print_called');
  frameWindow.print();
  note('print_returned');
  setTimeout(() => console.log(`SMOKE print_seen ${JSON.stringify(seen)}`), 3000);
}, 200);
