// The two changes a cashier makes to a bill of today, each with a manager's
// approval when the user lacks the permission: print it again as a duplicate,
// and correct a wrongly recorded payment mode.
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { paymentModes, type PaymentMode } from '../../cloud/records/orderEnums';
import type { Invoice, Payment } from '../../cloud/records/orderRecords';
import { showToast } from '../../components/toasts';
import { formatMoney } from '../../money/format';
import { runWithApproval } from '../approvals/runWithApproval';

export interface BillChangePorts {
  hasPermission(code: string): boolean;
  // Prints the bills in the print dialog, whatever the outlet's print mode; reports its own failure.
  printBillsHere(invoiceIds: readonly string[], duplicate: boolean): Promise<void>;
}

type ChangedBill = Pick<Invoice, 'id' | 'invoiceNumber'>;

export async function printBillAgain(bill: ChangedBill, ports: BillChangePorts): Promise<void> {
  let approved: boolean | undefined;
  try {
    approved = await runWithApproval(
      {
        action: 'REPRINT_BILL',
        entityType: 'INVOICE',
        entityId: bill.id,
        summary: `Print bill ${bill.invoiceNumber} again`,
        preApprove: !ports.hasPermission('CAN_REPRINT_BILL'),
      },
      async (approvalToken) => {
        await cloudApi.billing.reprint(bill.id, approvalToken);
        return true;
      },
    );
  } catch (error) {
    reportMutationError(error);
    return;
  }
  if (approved) await ports.printBillsHere([bill.id], true);
}

// The modes a payment may be corrected between.
export const CORRECTABLE_MODES: readonly PaymentMode[] = ['CASH', 'CARD_EDC', 'UPI_STATIC'];

export function isCorrectableMode(mode: string): boolean {
  return (CORRECTABLE_MODES as readonly string[]).includes(mode);
}

export function otherModes(current: string): PaymentMode[] {
  return CORRECTABLE_MODES.filter((mode) => mode !== current);
}

export const MIN_REASON_CHARACTERS = 3;

// Counted in characters as a person types them, not in bytes or UTF-16 units.
export function reasonIsEnough(reason: string): boolean {
  return Array.from(reason.trim()).length >= MIN_REASON_CHARACTERS;
}

export interface ModeCorrection {
  mode: PaymentMode;
  reason: string;
  reference: string;
}

export function modeChangeSummary(bill: ChangedBill, payment: Pick<Payment, 'amount' | 'mode'>, mode: PaymentMode): string {
  return `Bill ${bill.invoiceNumber}: ${formatMoney(payment.amount)} was ${paymentModes.label(payment.mode)}, change to ${paymentModes.label(mode)}`;
}

// True once the service took the new mode (the caller reloads the list); a failure is already shown.
export async function changePaymentMode(
  bill: ChangedBill,
  payment: Pick<Payment, 'id' | 'amount' | 'mode'>,
  correction: ModeCorrection,
  ports: Pick<BillChangePorts, 'hasPermission'>,
): Promise<boolean> {
  const reference = correction.mode === 'CASH' ? '' : correction.reference.trim();
  try {
    const changed = await runWithApproval(
      {
        action: 'EDIT_PRINTED_BILL',
        entityType: 'INVOICE',
        entityId: bill.id,
        summary: modeChangeSummary(bill, payment, correction.mode),
        preApprove: !ports.hasPermission('CAN_EDIT_PRINTED_BILL'),
      },
      (approvalToken) =>
        cloudApi.billing.correctPaymentMode(bill.id, payment.id, {
          mode: correction.mode,
          reason: correction.reason.trim(),
          referenceNo: reference === '' ? null : reference,
          ...(approvalToken ? { approvalToken } : {}),
        }),
    );
    if (!changed) return false;
  } catch (error) {
    reportMutationError(error);
    return false;
  }
  showToast({
    level: 'success',
    title: 'Payment mode changed',
    body: 'The shift count uses the new mode. The change is in the activity log.',
  });
  return true;
}
