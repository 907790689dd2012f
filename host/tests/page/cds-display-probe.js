// Loaded beside the real display view (its page copied with this script
// added): says where it opened, how large its view is, and what the view
// shows the guest once the cart with the QR, and later the thank-you, appear.
const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);
const text = (selector) => document.querySelector(selector)?.textContent ?? null;

report('display_page', { path: location.pathname, search: location.search });
window.addEventListener('load', () => report('display_view', { width: window.innerWidth, height: window.innerHeight }));

const reported = new Set();
function look() {
  if (!reported.has('shows') && document.querySelector('.cds-order__label') && document.querySelector('svg[data-qr]')) {
    reported.add('shows');
    report('display_shows', {
      label: text('.cds-order__label'),
      lines: [...document.querySelectorAll('.cds-line')].map((line) => line.textContent),
      total: text('.cds-totals__row--grand dd'),
      payTitle: text('.cds-pay__title'),
      payAmount: text('.cds-pay__amount'),
    });
  }
  if (!reported.has('paid') && document.querySelector('.cds-paid__tick')) {
    reported.add('paid');
    report('display_paid', { title: text('.cds-pay__title'), text: text('.cds-pay__text') });
  }
}
new MutationObserver(look).observe(document, { childList: true, subtree: true });
look();
