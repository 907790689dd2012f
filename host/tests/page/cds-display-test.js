// Stands in for the display view: says where it opened and how large its
// view is, asks for the state with "hello" and shows the cart and the payment
// it is sent.
const report = (name, value) => console.log(`SMOKE ${name} ${JSON.stringify(value)}`);

function show({ cart, payment }) {
  document.getElementById('label').textContent = cart?.label ?? '';
  document.getElementById('lines').replaceChildren(
    ...(cart?.lines ?? []).map((line) => {
      const item = document.createElement('li');
      item.textContent = `${line.qty} × ${line.name} ${line.isNc ? 'Free' : line.amount}`;
      return item;
    }),
  );
  document.getElementById('payment').textContent = payment ? `Scan to pay ${payment.amount}: ${payment.qrString}` : '';
}

report('display_page', { path: location.pathname, search: location.search });
window.addEventListener('load', () => report('display_view', { width: window.innerWidth, height: window.innerHeight }));

const channel = new BroadcastChannel('pantrova-cds');
channel.onmessage = ({ data }) => {
  if (data?.type !== 'state') return;
  show(data.state);
  report('display_state', data.state);
};
channel.postMessage({ type: 'hello' });
