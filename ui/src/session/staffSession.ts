// The signed-in staff member as the counter holds them (in memory only), and
// the checks every screen makes against them.
import type { SessionOutlet, SessionUser, StaffSessionResponse } from '../cloud/api/auth';
import type { FeatureFlag } from '../cloud/records/featureFlags';

export interface StaffSession {
  user: SessionUser & { isOwner: boolean };
  tenant: { featureFlags: Record<string, boolean> };
  permissions: string[];
  maxDiscountPct: number | null;
  activeOutletId: string | null;
  terminalId: string | null;
  outlets: SessionOutlet[];
}

// Only an answer that names the user and their permissions is a session.
export function staffSessionFrom(answer: StaffSessionResponse): StaffSession | null {
  if (!answer.user || !Array.isArray(answer.permissions)) return null;
  return {
    user: { ...answer.user, isOwner: answer.user.isOwner === true },
    tenant: { featureFlags: { ...answer.tenant?.featureFlags } },
    permissions: [...answer.permissions],
    maxDiscountPct: answer.maxDiscountPct ?? null,
    activeOutletId: answer.activeOutletId ?? null,
    terminalId: answer.terminalId ?? null,
    outlets: answer.outlets ?? [],
  };
}

export function sessionHasPermission(session: StaffSession | null, code: string): boolean {
  if (!session) return false;
  return session.user.isOwner || session.permissions.includes(code);
}

export function sessionHasFeature(session: StaffSession | null, flag: FeatureFlag): boolean {
  return session?.tenant.featureFlags[flag] === true;
}
