// Pairing, staff sign-in and sign-out, and a manager's on-the-spot approval.
import type { CloudClient } from '../client';
import type { SessionResponse } from '../sessionTokens';
import type { ApprovalAction } from '../records/orderEnums';

export type DevicePlatform = 'windows' | 'macos' | 'linux' | 'web';

export interface PairDeviceRequest {
  code: string;
  deviceName: string;
  platform: DevicePlatform;
  appVersion: string;
}

export interface PairDeviceResponse {
  deviceToken: string;
  terminal: { id: string; name: string };
  outlet: { id: string; outletName: string };
  tenantName: string;
}

export interface SessionUser {
  id: string;
  name: string;
  isOwner?: boolean;
  roleName?: string | null;
}

export interface SessionOutlet {
  id: string;
  outletName?: string;
}

// PIN sign-in and renewal answer with the whole staff session.
export interface StaffSessionResponse extends SessionResponse {
  user?: SessionUser;
  tenant?: { featureFlags?: Record<string, boolean> };
  permissions?: string[];
  maxDiscountPct?: number | null;
  activeOutletId?: string | null;
  terminalId?: string | null;
  outlets?: SessionOutlet[];
}

export type PinCredential = { pin: string } | { rfidUid: string };

export type ManagerVerifyRequest = PinCredential & {
  action: ApprovalAction;
  entityId?: string;
  maxValue?: number;
};

export function authApi(client: () => CloudClient) {
  return {
    pairDevice: (body: PairDeviceRequest) =>
      client().post<PairDeviceResponse>('/auth/devices/pair', body, { auth: false }),
    unpairDevice: () => client().post<void>('/auth/devices/unpair', undefined, { auth: false, device: true }),
    pinLogin: (credential: PinCredential) =>
      client().post<StaffSessionResponse>('/auth/pin-login', credential, { auth: false, device: true, noRetry: true }),
    // An empty body when no refresh token is held.
    logout: (refreshToken: string | null) =>
      client().post<void>('/auth/logout', refreshToken ? { refreshToken } : {}, { noRetry: true }),
    managerVerify: (body: ManagerVerifyRequest) =>
      client().post<{ approvalToken: string }>('/auth/manager-verify', body),
  };
}

export interface ClockResponse {
  userName: string;
  clockInAt?: string;
  clockOutAt?: string;
  minutes: number | null;
}

export function staffApi(client: () => CloudClient) {
  const clock = (direction: 'clock-in' | 'clock-out') => (pin: string) =>
    client().post<ClockResponse>(`/staff/${direction}`, { pin }, { auth: false, device: true });
  return { clockIn: clock('clock-in'), clockOut: clock('clock-out') };
}
