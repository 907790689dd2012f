import { PRODUCT_NAME } from '../components/constants';

// Stands in for the counter shell until it is built.
export function CounterPlaceholder() {
  return (
    <main className="view-placeholder">
      <h1>{PRODUCT_NAME}</h1>
      <p>Counter</p>
    </main>
  );
}
