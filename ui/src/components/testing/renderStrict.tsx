// For tests: drawn strictly, as the counter itself renders, so that effects
// run, are cleaned up and run again.
import { render } from '@testing-library/react';
import { StrictMode, type ReactElement } from 'react';

export function renderStrict(ui: ReactElement) {
  return render(<StrictMode>{ui}</StrictMode>);
}
