// Saving the restaurant's UPI ID from the settlement window: on the outlet's
// latest version, then the outlet data loaded again in full so that every
// screen reads the new ID.
import { cloudApi } from '../../../cloud/cloudApi';
import { heldOutletId, loadOutletData } from '../../../cloud/outlet/outletData';

export async function saveUpiId(upiVpa: string): Promise<void> {
  const outlet = await cloudApi.tenant.currentOutlet();
  await cloudApi.tenant.updateSettings({ version: outlet.version, upiVpa });
  const outletId = heldOutletId() ?? outlet.id;
  await loadOutletData(outletId, true);
}
