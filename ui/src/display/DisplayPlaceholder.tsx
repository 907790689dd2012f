import { PRODUCT_NAME } from '../components/constants';

// Stands in for the customer display until it is built.
export function DisplayPlaceholder() {
  return (
    <main className="view-placeholder">
      <h1>{PRODUCT_NAME}</h1>
      <p>Customer display</p>
    </main>
  );
}
