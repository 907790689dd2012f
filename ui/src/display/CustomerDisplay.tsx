// The guest-facing window: what the counter publishes on the channel, drawn
// as the idle view or as the order beside the payment.
import { BRAND } from '../components/constants';
import { ScreenErrorBoundary } from '../components/ScreenErrorBoundary';
import type { DisplayState } from './displayState';
import { IdleView } from './IdleView';
import { OrderHalf } from './OrderHalf';
import { PaymentHalf } from './PaymentHalf';
import { useDisplayState } from './useDisplayState';
import './customerDisplay.css';

export function DisplayScreen({ state }: { state: DisplayState }) {
  const { cart, payment, brand } = state;
  const name = brand?.name || BRAND.name;
  if (!cart && !payment) return <IdleView name={name} brand={brand} />;
  return (
    <main className="cds cds-halves">
      <OrderHalf cart={cart} name={name} />
      <PaymentHalf payment={payment} cart={cart} name={name} />
    </main>
  );
}

function LiveDisplay() {
  return <DisplayScreen state={useDisplayState()} />;
}

export function CustomerDisplay() {
  return (
    <ScreenErrorBoundary>
      <LiveDisplay />
    </ScreenErrorBoundary>
  );
}
