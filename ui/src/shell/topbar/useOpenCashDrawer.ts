// Opening the cash drawer without a sale: a manager approves first unless
// the user may do it themselves.
import { runWithApproval } from '../../cash/approvals/runWithApproval';
import { cloudApi } from '../../cloud/cloudApi';
import { reportMutationError } from '../../cloud/errors';
import { useBusyAction } from '../../components/useBusyAction';
import { showToast } from '../../components/toasts';
import { useShellEnvironment } from '../shellEnvironment';

export function useOpenCashDrawer() {
  const { session } = useShellEnvironment();
  return useBusyAction(async () => {
    try {
      const opened = await runWithApproval(
        {
          action: 'OPEN_DRAWER',
          entityType: 'CASH_DRAWER',
          summary: 'Open the cash drawer without a sale',
          preApprove: !session.hasPermission('CAN_OPEN_CASH_DRAWER'),
        },
        async (approvalToken) => {
          await cloudApi.billing.openCashDrawer(approvalToken);
          return true;
        },
      );
      if (opened) showToast({ level: 'success', title: 'Cash drawer opened' });
    } catch (error) {
      reportMutationError(error);
    }
  });
}
