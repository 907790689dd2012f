// The counter's side: opens the customer display with the counter's own
// opener (bundled beside this page by the smoke script), answers the
// display's "hello" with a cart and a waiting UPI payment on the broadcast
// channel, and presses "open" again at each key "o".
import { openCustomerDisplay } from '/customer-display-opener.js';

const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);

const STATE = {
  cart: {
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
  },
  payment: { amount: 378, qrString: 'upi://pay?pa=cafe@upi&pn=Cafe&am=378.00&cu=INR', imageUrl: null, status: 'waiting' },
  brand: { name: 'Cafe Saffron', outletName: 'Indiranagar', tagline: 'Smart POS & Billing' },
};

let presses = 0;
async function pressOpen() {
  const press = ++presses;
  try {
    report('opened', { press, result: await openCustomerDisplay() });
  } catch (error) {
    report('open_failed', { press, message: String(error?.message ?? error) });
  }
}

const channel = new BroadcastChannel('pantrova-cds');
channel.onmessage = ({ data }) => {
  if (data?.type === 'hello') channel.postMessage({ type: 'state', state: STATE });
};
window.addEventListener('keydown', (event) => {
  if (event.key === 'o') void pressOpen();
});

window.__PANTROVA_HOST__.invoke('window_monitors').then(
  (answer) => report('monitors', answer),
  (error) => report('monitors_failed', String(error)),
);
void pressOpen();
