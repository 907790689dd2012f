// How a failed send or change is told to the cashier.
import { isApiError } from '../../cloud/apiError';
import { reportMutationError } from '../../cloud/errors';
import { showToast } from '../../components/toasts';

export const TABLE_TAKEN_MESSAGE =
  'Another terminal just opened this table. Its order is loaded now; your items are still in the cart.';

// Another terminal's order on this table: the cart stays, and the floor is
// read again so that the screen shows that order.
export function isTableTaken(error: unknown): boolean {
  return isApiError(error) && error.code === 'CONFLICT' && typeof error.details?.orderId === 'string';
}

export function reportEditorFailure(error: unknown, refreshFloor: () => void): void {
  if (isTableTaken(error)) {
    showToast({ level: 'warning', title: TABLE_TAKEN_MESSAGE });
    refreshFloor();
    return;
  }
  reportMutationError(error);
}
