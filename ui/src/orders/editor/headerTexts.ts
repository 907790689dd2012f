// What the order header shows of the people on the order and where it goes.
import type { StaffMember } from '../../cloud/outlet/outletRecords';
import type { DeliveryAddress } from '../../cloud/records/orderRecords';

// Waiters first, then the other floor staff, plus whoever serves the order now.
const SERVING_WORKSPACES = ['WAITER', 'COUNTER', 'HOSTESS', 'OWNER', 'ADMIN'];
type ServingStaff = StaffMember & { workspace?: string | null; isActive?: boolean };

export function waiterChoices(staff: readonly ServingStaff[], currentId: string | null): ServingStaff[] {
  const serving = staff.filter(
    (member) =>
      member.id === currentId ||
      (member.isActive !== false && (!member.workspace || SERVING_WORKSPACES.includes(member.workspace))),
  );
  const isWaiter = (member: ServingStaff) => (member.workspace ?? member.roleName ?? '').toUpperCase() === 'WAITER';
  return [...serving.filter(isWaiter), ...serving.filter((member) => !isWaiter(member))];
}

export function addressText(address: DeliveryAddress | null): string | null {
  if (!address?.line1) return null;
  return [address.line1, address.landmark, address.pincode].filter(Boolean).join(', ');
}

