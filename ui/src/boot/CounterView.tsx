// The counter view that boot mounts: the session decides between pairing,
// the PIN screen and the counter's frame.
import { SessionRoot } from '../session/SessionRoot';
import { openCustomerDisplay } from './customerDisplayOpener';

export function CounterView() {
  return <SessionRoot openCustomerDisplay={() => openCustomerDisplay()} />;
}
