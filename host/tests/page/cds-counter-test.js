// The counter's side: opens the customer display with the counter's own
// opener and feeds it with the counter's own publisher (both bundled beside
// this page by the smoke script): a cart and a waiting UPI payment at once,
// open again at each key "o", the payment received at the key "p".
import { openCustomerDisplay } from '/customer-display-opener.js';
import { publishToDisplay } from '/publisher/counterDisplay.js';
import { showUpiPaidOnDisplay, showUpiQrOnDisplay } from '/publisher/upiPayment.js';

const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);

const CART = {
  label: 'Table T4',
  lines: [
    { name: 'Paneer Tikka', detail: 'Half', qty: 2, amount: 360, isNc: false },
    { name: 'Masala Chaas', detail: null, qty: 1, amount: 0, isNc: true },
  ],
  subtotal: 360,
  discount: 0,
  serviceCharge: 0,
  taxes: [
    { label: 'CGST', amount: 9 },
    { label: 'SGST', amount: 9 },
  ],
  roundOff: 0,
  grandTotal: 378,
};
const QR = 'upi://pay?pa=cafe@upi&pn=Cafe%20Saffron&am=378.00&cu=INR&tr=INV-00042';

let presses = 0;
async function pressOpen() {
  const press = ++presses;
  try {
    report('opened', { press, result: await openCustomerDisplay() });
  } catch (error) {
    report('open_failed', { press, message: String(error?.message ?? error) });
  }
}

publishToDisplay({ cart: CART, brand: { name: 'Cafe Saffron', outletName: 'Indiranagar', tagline: 'Smart POS & Billing' } });
showUpiQrOnDisplay({ amount: 378, qrString: QR });
window.addEventListener('keydown', (event) => {
  if (event.key === 'o') void pressOpen();
  if (event.key === 'p') showUpiPaidOnDisplay(378);
});

window.__PANTROVA_HOST__.invoke('window_monitors').then(
  (answer) => report('monitors', answer),
  (error) => report('monitors_failed', String(error)),
);
void pressOpen();
